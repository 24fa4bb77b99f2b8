/*
 * Declares the concrete class behind the BaseCls interface, a wide set of plane geometry, curve,
 * text, file and sorting helpers. Inputs mostly arrive as const references and results leave
 * through non-const references, so a call is read by its constness rather than by its return
 * value. The one piece of state kept between calls is a 4 by 4 matrix, shared by RotBefMPY and
 * MPY. That makes those two calls order-dependent: the rotation goes in first, then points are
 * passed through it.
 */
#pragma once
// The library's own implementation of BaseCls (not visible to callers, who create it with CreateBaseCls).
#include "BASEDLL/BaseCls.h"

namespace basedll {

// Each public method overrides one of BaseCls, so a changed parameter type must be changed in both
// classes or the override no longer compiles. No method is const, so a caller needs a non-const
// object even for pure calculations.
class BaseClsImpl final : public BaseCls {
public:

    // Input and output are separate references, and nothing in the signature stops a caller from
    // passing one string as both. An implementation that clears VOUT before reading VIN would then
    // lose the text.
    void ClearSpaceFrmStr(const std::string& VIN, std::string& VOUT) override;
    void GetCirclePointsAround(const int16_t& NP, const float& XCNTR, const float& YCNTR,
                                       const float& RADIUS, PointList& PNTX) override;
    void GetRGBvalues(const int32_t& Clr, int16_t& R, int16_t& G, int16_t& B) override;
    // The text is taken by non-const reference, so a literal or a temporary cannot be passed, and
    // the caller's string may differ after the call.
    int32_t ConvHexToDec(std::string& v) override;
    void AnyPicBoxNormalWindow(const int16_t& CCLP1, const int16_t& CCLP2, const int16_t& CCLP3,
                                       const int16_t& CCLP4, const float& WT11, const float& WT22,
                                       const float& WT33, const float& WT44, float& TDXY, float& TDXYX,
                                       float& TDXYY) override;
    float arccos(const float& X) override;
    float arcsin(const float& X) override;
    void CalcAngleForHatchig(const float& X1, const float& y1, const float& X2, const float& Y2,
                                     const double& PI, float& DIRIC) override;
    // Two int16_t arguments stand side by side here, so swapping them compiles without a
    // complaint. Check their order at each call.
    void CalcArea(const int16_t& U6, const int16_t& NP, const PointList& T, float& Area) override;
    void CalcCenterOfPolygon(const int16_t& NP, const PointList& T, float& XCNTR, float& YCNTR) override;
    void CalcChrHeightForPrt(const float& W22, const float& W44, float& HEIG, float& WIDT) override;
    void CalcCoefOfPoinT(const float& S3, const int16_t& NOCEOF, const float& WND1, const float& WND2,
                                 const double& COEF1, const double& COEF2, const double& COEF3,
                                 const double& COEF4, const float& X0, const float& Y0, float& X9,
                                 float& Y9) override;
    void CalcDirLineWrt(const float& X1, const float& y1, const float& X2, const float& Y2,
                                float& degArr, float& degText) override;
    // The four results are ordered by axis, not by point: P1X, P2X, then P1Y, P2Y. CalcPx has the
    // same list without D, so an argument added to one is easily forgotten in the other.
    void CalcPlotterP1P2(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y,
                                 float& P2Y, const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A,
                                 const float& B, const float& C, const float& D, const float& XYPL) override;
    void CalcPx(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y, float& P2Y,
                        const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A, const float& B,
                        const float& C, const float& XYPL) override;
    void CalcRadus(float& RADUS, const int16_t& IUU6, const int16_t& U6, const float& WETA,
                           const float& WETB, const float& WETC, const float& INTRNL, const float& PRES,
                           float& EDXS) override;
    void CalcStrLocinTrangle(float& XT1, float& YT1, const float& ROTShp, const float& SWbox) override;
    // Here y1 is a double while the other coordinates are floats. A float argument is widened into
    // a temporary, which is harmless, but the override must keep the double to match the base
    // class.
    int16_t NEARLINE2D(const float& X1, const double& y1, const float& X2, const float& Y2,
                               const float& X0, const float& Y0, float& NX, float& NY) override;
    void CalculateAngle(const float& X1, const float& y1, const float& X2, const float& Y2,
                                float& DIRIC) override;
    void CClcAngle(const float& X, const float& Y, const float& XC, const float& YC, const float& R,
                           float& A) override;
    // Both X, Y and XX, YY are writable, so keep a copy of either pair if its old values are
    // needed after the call. CONVXY differs in taking a sine and cosine in place of the angle.
    void CONVERT(const float& XW, const float& YW, const float& ROT, float& X, float& Y, float& XX,
                         float& YY, const int16_t& Tdir) override;
    void CONVXY(const float& XW, const float& YW, const float& sRot, const float& cRot, float& X,
                        float& Y, float& XX, float& YY, const int16_t& Tdir) override;
    void CopyPointForNew(const float& XSTART, const float& YSTART, const float& MOLDXS,
                                 const float& MOLDYS, const float& X, const float& Y, float& NX, float& NY) override;
    float DIST2(const float& X1, const float& y1, const float& X2, const float& Y2) override;
    // The result comes back through the first argument, ahead of the inputs, whereas DIST2 hands
    // its result back as the return value.
    void DISTANCE(float& L, const float& X1, const float& y1, const float& X2, const float& Y2) override;
    int16_t EQDSTPL(const int16_t& NP, const float& XOUT, const float& YOUT, const PointList& POLY,
                            PointList& PNORM) override;
    // Works on the caller's own two values, so the coordinates from before the call are lost
    // unless copied. The result depends on the matrix held in the object, hence on the last
    // RotBefMPY made on this same object.
    void MPY(float& X0, float& Y0) override;
    // TMP is an int16_t here but a double in InOrOutPolygon. A fraction such as 0.5 passed here is
    // converted to 0 before the method sees it.
    void GiveMePointInsudPolygon(const int16_t& NP, float& XPNT, float& YPNT, const PointList& T,
                                         const int16_t& TMP) override;
    // NoItems is an int16_t and can count no further than 32767, while the vector has no such
    // limit.
    void GetFilesMatchCriteria(const std::string& SerchPath, const std::string& SerchCriteria,
                                       int16_t& NoItems, std::vector<std::string>& FilName) override;
    void RotBefMPY(const float& ROT) override;
    void ReadColores(const std::string& QEZPATH, const std::string& General, int16_t& ER,
                             std::vector<int32_t>& COLR) override;
    void InOrOutPolygon(const int16_t& NP, const float& XPNT, const float& YPNT, const PointList& T,
                                int16_t& INOUT, const int16_t& INDR, const double& TMP) override;
    void PENPER(float& X1, float& y1, float& X2, float& Y2, const float& X3, const float& Y3,
                        const float& RR1, float& X4, float& Y4, int16_t& SGX, int16_t& SGY) override;
    // Takes the sine and cosine instead of the angle, so a caller turning many points can compute
    // them once. Both must come from the same angle, and the sine goes first; swapped values still
    // compile.
    void ROTATE(const float& xPole, const float& yPole, const float& X, const float& Y,
                        const float& sinRot, const float& CosRot, float& xNew, float& yNew) override;
    void PolarDistFromXY(const float& X, const float& Y, const float& DIST, const float& ROT, float& NX,
                                 float& NY) override;
    void POLINTR(const int16_t& NP, const PointList& T, const float& X1, const float& y1, const float& X2,
                         const float& Y2, int16_t& NI, PointList& TINT) override;
    void POLINTR2(const int16_t& NP, const PointList& T, const float& X1, const float& y1,
                          const float& X2, const float& Y2, int16_t& NI, PointList& TINT, int16_t& TC0,
                          int16_t& INS1, int16_t& INS2) override;
    void ReduceFromZomm(const double& TmpReduce, float& W11, float& W22, float& W33, float& W44) override;
    // NP is read-only while T is writable, so a change in the number of points can reach the
    // caller only through T itself, not through NP.
    void InterpolateLine(const int16_t& NP, PointList& T, const int16_t& D0) override;
    float XSGN(const float& X) override;
    void InterSecAndInLine(const float& AX1, const float& AY1, const float& AX2, const float& AY2,
                                   const float& AX3, const float& AY3, const float& AX4, const float& AY4,
                                   float& AX, float& AY, int16_t& TC0) override;
    // LCROSC has exactly the same parameter and return types, so calling one in place of the other
    // goes unnoticed by the compiler.
    int16_t LCROSS(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR) override;
    int16_t NORMC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& XN1,
                          const float& yN1, float& xNx, float& yNx) override;
    float RADCEN(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                         const float& Y3, float& XC, float& YC, float& an1, float& an2, float& AN3,
                         int16_t& Tdir) override;
    void SavARC3P(float& X1, float& y1, const float& X2, const float& Y2, const float& X3,
                          const float& Y3, const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                          PointList& TXY, int16_t& Nps) override;
    // DegInit and DegEnd are writable although they also look like inputs. A caller drawing
    // several arcs from the same angles should set them again before each call. The centre is
    // const here, unlike in SavCARC, where X and Y are writable too.
    void SavARCCNT(const float& XC, const float& YC, const float& RADIUS, float& DegInit, float& DegEnd,
                           const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL,
                           const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY, int16_t& Nps) override;
    void SavARCSER(float& XS, float& YS, const float& XE, const float& YE, const float& RADIUS,
                           const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY,
                           int16_t& Nps) override;
    void SavCARC(float& X, float& Y, const float& RADIUS, float& DegInit, float& DegEnd,
                         const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL, const basedll::Variant& COLR,
                         const int16_t& MODE, PointList& TXY, int16_t& Nps) override;
    void SavCCIRCLE(const float& XC, const float& YC, const float& RADIUS, const int16_t& TYL,
                            const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY, int16_t& Nps) override;
    void SavCCIRCLEWDegree(const float& XC, const float& YC, const float& RADIUS, float& DegStp,
                                   const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                                   PointList& TXY, int16_t& Nps) override;
    void SavCIRC3P(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                           PointList& TXY, int16_t& Nps) override;
    void SwapSngle(float& X1, float& X2) override;
    void LabelOriginLO(const int16_t& LO, const double& Xdraw, const double& Ydraw, double& NXdraw,
                               double& NYdraw, const double& ROT, const std::string& Text, const double& WIDT,
                               const double& HEIG, const int16_t& UndoLo, const double& ArabLo) override;
    void SNAP(float& X, float& Y, const float& XW, const float& YW, const float& GRIDX, const float& GRIDY,
                      const float& ROT) override;
    void VertPointOnline(const float& X1, const float& y1, const float& X2, const float& Y2,
                                 const float& X3, const float& Y3, float& X4, float& Y4, int16_t& K0) override;
    int16_t LCROSC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR) override;
    void PerpndDistOnLine(int16_t& UPDN, const float& X1, const float& y1, const float& X2,
                                  const float& Y2, const float& X3, const float& Y3, float& X4, float& Y4,
                                  const float& DIST, int16_t& K0) override;
    // SortBy is a non-const reference, so a literal such as 1 cannot be passed; it needs an
    // int16_t variable, which the call may alter.
    void SortXYVector(const int16_t& NpNew, PointList& Tnew, int16_t& SortBy) override;
    void UnitStringsEngOrHeb(std::string& RSLT, const std::string& V1, const std::string& v2,
                                     const std::string& V3, const std::string& V4, const std::string& V5,
                                     const std::string& V6, const int16_t& Dlf, const int16_t& MAXL,
                                     const int16_t& HebLng) override;
    int16_t REXPP(int16_t& N, const std::vector<float>& X, const std::vector<float>& Y, float& A,
                          float& B) override;
    void tcheb(const int16_t& M, const float& XMIN, const float& XMAX, const int16_t& N,
                       const std::vector<float>& X, const std::vector<float>& Y, std::vector<double>& BC) override;
    void READPROMPTS(const std::string& QEZPATH, const std::string& CH, const std::string& FIL1,
                             const int16_t& START, const int16_t& NOLINES, std::vector<std::string>& c1,
                             int16_t& erri) override;
    std::string FORMATST(const std::string& v, const std::string& X) override;
    // A Variant can be empty, hold text or hold a number, so the kind of value is known only at
    // run time. FORMATST accepts text alone.
    std::string FORMATNO(const basedll::Variant& C0, const std::string& X) override;
    // The limits come back corner by corner, XMIN, YMIN and then XMAX, YMAX, not in pairs per
    // axis.
    void FindMaxMin(const int16_t& NP, const PointList& T, float& XMIN, float& YMIN, float& XMAX,
                            float& YMAX) override;
    void CreatePath(const std::string& PRJ, int16_t& erri) override;
    void GetDir(const std::string& SerchForThisFiles, const std::string& PrpFrmt, int16_t& NoItems,
                        std::string& Menu, const int16_t& ToSort) override;
    // Both arguments must already be Variant objects: a float or string would need a temporary,
    // which cannot bind to a non-const reference. SwapSngle serves plain floats.
    void SWAP(basedll::Variant& VAR1, basedll::Variant& VAR2) override;

private:
    // Indices are shifted by one: M(1, 1) is M_[0][0] and M(4, 1) is M_[3][0]. The initializer
    // sets all sixteen elements to zero, which is not the identity, so multiplying by a fresh
    // matrix gives zeros, not the unchanged point. The matrix belongs to the object, so users of
    // one instance share a single transform and a new rotation affects them all.
    float M_[4][4] = {};  // the transform of RotBefMPY / MPY, M_[i-1][j-1] = M(i, j)
};

} // namespace basedll
