#pragma once
// BaseCls: the geometry and utility class of the QezBase library. Plane geometry on point lists, arcs and
// circles as point lists, curve smoothing and fitting, plotter-page arithmetic, number and text formatting,
// prompt reading, folder and file-list services.
//
// The members are listed in their fixed order (callers reach them by that order). Types are fixed
// as: integer = int16_t, long = int32_t, real = float (4-byte), double = double, string =
// std::string, variant = basedll::Variant (or a double where the member only reads it as a number).
// Arguments pass by reference: an argument a member may write is a non-const reference, one it only reads
// a const reference. One-subscript arrays are std::vector with element 0 unused (element k is index k).
// A fault the member does not trap (a subscript outside an array, a division by zero, an overflow) raises
// platform::RuntimeError with its number of platform/Errors.h (6 overflow, 9 subscript, 11 division by zero); the caller turns it into an error of its own routine.
//
// Each object keeps one piece of state, the 4 x 4 transform of RotBefMPY / MPY (zero when created).
#include "BASEDLL/PointList.h"
#include "BASEDLL/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace basedll {

class BaseCls {
public:
    virtual ~BaseCls() = default;

    // 1. VOUT = VIN without its blanks.
    virtual void ClearSpaceFrmStr(const std::string& VIN, std::string& VOUT) = 0;
    // 2. NP points evenly on a circle from angle 0, rows 1..NP of PNTX (the ring is not closed).
    virtual void GetCirclePointsAround(const int16_t& NP, const float& XCNTR, const float& YCNTR,
                                       const float& RADIUS, PointList& PNTX) = 0;
    // 3. Red, green and blue bytes of a colour value.
    virtual void GetRGBvalues(const int32_t& Clr, int16_t& R, int16_t& G, int16_t& B) = 0;
    // 4. Hexadecimal text to a number; v comes back trimmed.
    virtual int32_t ConvHexToDec(std::string& v) = 0;
    // 5. World units per pixel of a picture showing a window; TDXY is the larger of the two.
    virtual void AnyPicBoxNormalWindow(const int16_t& CCLP1, const int16_t& CCLP2, const int16_t& CCLP3,
                                       const int16_t& CCLP4, const float& WT11, const float& WT22,
                                       const float& WT33, const float& WT44, float& TDXY, float& TDXYX,
                                       float& TDXYY) = 0;
    // 6, 7. Inverse cosine and sine in radians.
    virtual float arccos(const float& X) = 0;
    virtual float arcsin(const float& X) = 0;
    // 8. Direction of the line from point 1 to point 2 in [0, 360), with the caller's value of pi.
    virtual void CalcAngleForHatchig(const float& X1, const float& y1, const float& X2, const float& Y2,
                                     const double& PI, float& DIRIC) = 0;
    // 9. Area of a polygon scaled to hectares (acres when U6 > 1).
    virtual void CalcArea(const int16_t& U6, const int16_t& NP, const PointList& T, float& Area) = 0;
    // 10. Centre of a polygon's outline (length-weighted mean of the edge midpoints).
    virtual void CalcCenterOfPolygon(const int16_t& NP, const PointList& T, float& XCNTR, float& YCNTR) = 0;
    // 11. Text height and width for printing a window of the given lower and upper y.
    virtual void CalcChrHeightForPrt(const float& W22, const float& W44, float& HEIG, float& WIDT) = 0;
    // 12. Maps an input point: unchanged (NOCEOF 1), scaled by S3, or by four coefficients.
    virtual void CalcCoefOfPoinT(const float& S3, const int16_t& NOCEOF, const float& WND1, const float& WND2,
                                 const double& COEF1, const double& COEF2, const double& COEF3,
                                 const double& COEF4, const float& X0, const float& Y0, float& X9,
                                 float& Y9) = 0;
    // 13. Arrow angle and upright text angle of a line.
    virtual void CalcDirLineWrt(const float& X1, const float& y1, const float& X2, const float& Y2,
                                float& degArr, float& degText) = 0;
    // 14. HP-GL scaling points P1, P2 from the paper and its margins (left, right, top, bottom).
    virtual void CalcPlotterP1P2(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y,
                                 float& P2Y, const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A,
                                 const float& B, const float& C, const float& D, const float& XYPL) = 0;
    // 15. The same with C for both top and bottom.
    virtual void CalcPx(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y, float& P2Y,
                        const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A, const float& B,
                        const float& C, const float& XYPL) = 0;
    // 16. A radius by a power law; EDXS receives it when it is 0.
    virtual void CalcRadus(float& RADUS, const int16_t& IUU6, const int16_t& U6, const float& WETA,
                           const float& WETB, const float& WETC, const float& INTRNL, const float& PRES,
                           float& EDXS) = 0;
    // 17. Shifts a point by 11/15 of SWbox at ROTShp + 90 degrees.
    virtual void CalcStrLocinTrangle(float& XT1, float& YT1, const float& ROTShp, const float& SWbox) = 0;
    // 18. Projection of a point on a segment's line: -1 degenerate, 0 on it, 1 before, 2 beyond.
    virtual int16_t NEARLINE2D(const float& X1, const double& y1, const float& X2, const float& Y2,
                               const float& X0, const float& Y0, float& NX, float& NY) = 0;
    // 19. Inclination of the line through two points, in (-90, 90].
    virtual void CalculateAngle(const float& X1, const float& y1, const float& X2, const float& Y2,
                                float& DIRIC) = 0;
    // 20. Polar angle (0..360) of a point on a circle from its height and its side.
    virtual void CClcAngle(const float& X, const float& Y, const float& XC, const float& YC, const float& R,
                           float& A) = 0;
    // 21. World (X, Y) <-> local (XX, YY) for a frame at (XW, YW) turned by ROT degrees; Tdir < 0 local to
    // world, else world to local.
    virtual void CONVERT(const float& XW, const float& YW, const float& ROT, float& X, float& Y, float& XX,
                         float& YY, const int16_t& Tdir) = 0;
    // 22. The same with the sine and cosine given.
    virtual void CONVXY(const float& XW, const float& YW, const float& sRot, const float& cRot, float& X,
                        float& Y, float& XX, float& YY, const int16_t& Tdir) = 0;
    // 23. (X, Y) moved by the displacement from (MOLDXS, MOLDYS) to (XSTART, YSTART).
    virtual void CopyPointForNew(const float& XSTART, const float& YSTART, const float& MOLDXS,
                                 const float& MOLDYS, const float& X, const float& Y, float& NX, float& NY) = 0;
    // 24. Squared distance.
    virtual float DIST2(const float& X1, const float& y1, const float& X2, const float& Y2) = 0;
    // 25. Distance into L.
    virtual void DISTANCE(float& L, const float& X1, const float& y1, const float& X2, const float& Y2) = 0;
    // 26. Offset points of every segment through a picked point; returns the nearest segment, 0 or -1.
    virtual int16_t EQDSTPL(const int16_t& NP, const float& XOUT, const float& YOUT, const PointList& POLY,
                            PointList& PNORM) = 0;
    // 27. Applies the object's transform to a point.
    virtual void MPY(float& X0, float& Y0) = 0;
    // 28. A point inside a polygon (YPNT is left alone with fewer than two crossings).
    virtual void GiveMePointInsudPolygon(const int16_t& NP, float& XPNT, float& YPNT, const PointList& T,
                                         const int16_t& TMP) = 0;
    // 29. Names of the files of a folder that match a pattern, into FilName(1..NoItems).
    virtual void GetFilesMatchCriteria(const std::string& SerchPath, const std::string& SerchCriteria,
                                       int16_t& NoItems, std::vector<std::string>& FilName) = 0;
    // 30. Sets the transform to a rotation by ROT degrees; 0 keeps the previous transform.
    virtual void RotBefMPY(const float& ROT) = 0;
    // 31. The 50 colours of <QEZPATH>/<General>/Colors.dat into COLR(1..50); ER 1 when all were read.
    virtual void ReadColores(const std::string& QEZPATH, const std::string& General, int16_t& ER,
                             std::vector<int32_t>& COLR) = 0;
    // 32. INOUT 1 when the point lies inside or on the polygon within the tolerance selected by TMP.
    virtual void InOrOutPolygon(const int16_t& NP, const float& XPNT, const float& YPNT, const PointList& T,
                                int16_t& INOUT, const int16_t& INDR, const double& TMP) = 0;
    // 33. Offset point across a line.
    virtual void PENPER(float& X1, float& y1, float& X2, float& Y2, const float& X3, const float& Y3,
                        const float& RR1, float& X4, float& Y4, int16_t& SGX, int16_t& SGY) = 0;
    // 34. Rotates a point about a pole by an angle given as its sine and cosine.
    virtual void ROTATE(const float& xPole, const float& yPole, const float& X, const float& Y,
                        const float& sinRot, const float& CosRot, float& xNew, float& yNew) = 0;
    // 35. The point at DIST from (X, Y) in the direction ROT degrees.
    virtual void PolarDistFromXY(const float& X, const float& Y, const float& DIST, const float& ROT, float& NX,
                                 float& NY) = 0;
    // 36. Crossings of a segment with a polyline: TINT rows (x, y, edge), NI of them.
    virtual void POLINTR(const int16_t& NP, const PointList& T, const float& X1, const float& y1, const float& X2,
                         const float& Y2, int16_t& NI, PointList& TINT) = 0;
    // 37. The same, or the polyline end nearer to where the segment's line meets it.
    virtual void POLINTR2(const int16_t& NP, const PointList& T, const float& X1, const float& y1,
                          const float& X2, const float& Y2, int16_t& NI, PointList& TINT, int16_t& TC0,
                          int16_t& INS1, int16_t& INS2) = 0;
    // 38. Widens a window by a fraction of its size on each side (<= 0 means 0.05).
    virtual void ReduceFromZomm(const double& TmpReduce, float& W11, float& W22, float& W33, float& W44) = 0;
    // 39. Replaces a polyline of NP points by D0 points of a smooth curve through them.
    virtual void InterpolateLine(const int16_t& NP, PointList& T, const int16_t& D0) = 0;
    // 40. -1 when X < 0, else 1.
    virtual float XSGN(const float& X) = 0;
    // 41. Crossing of two lines and where it lies on the segments (tolerance 0.01); TC0 10 on entry asks for
    // the crossing only.
    virtual void InterSecAndInLine(const float& AX1, const float& AY1, const float& AX2, const float& AY2,
                                   const float& AX3, const float& AY3, const float& AX4, const float& AY4,
                                   float& AX, float& AY, int16_t& TC0) = 0;
    // 42. Crossing of two lines: 1 on the first segment + 2 on the second; -32768 parallel, -32765 same line.
    virtual int16_t LCROSS(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR) = 0;
    // 43. Foot of the perpendicular from a point to a line: 2 the point is on the line, 1 found, 0, -1.
    virtual int16_t NORMC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& XN1,
                          const float& yN1, float& xNx, float& yNx) = 0;
    // 44. Circle through three points; returns the radius, or -1 when they are nearly on one line.
    virtual float RADCEN(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                         const float& Y3, float& XC, float& YC, float& an1, float& an2, float& AN3,
                         int16_t& Tdir) = 0;
    // 45. Arc through three points, steps of about 6 degrees; (X1, y1) ends at the last point.
    virtual void SavARC3P(float& X1, float& y1, const float& X2, const float& Y2, const float& X3,
                          const float& Y3, const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                          PointList& TXY, int16_t& Nps) = 0;
    // 46. Arc of a centre, a radius and two angles.
    virtual void SavARCCNT(const float& XC, const float& YC, const float& RADIUS, float& DegInit, float& DegEnd,
                           const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL,
                           const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY, int16_t& Nps) = 0;
    // 47. The shorter arc from a start point to an end point with a radius, 16 chords.
    virtual void SavARCSER(float& XS, float& YS, const float& XE, const float& YE, const float& RADIUS,
                           const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY,
                           int16_t& Nps) = 0;
    // 48. The arc generator: chords of the step's arc length from a start point on the circle.
    virtual void SavCARC(float& X, float& Y, const float& RADIUS, float& DegInit, float& DegEnd,
                         const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL, const basedll::Variant& COLR,
                         const int16_t& MODE, PointList& TXY, int16_t& Nps) = 0;
    // 49. Full circle at 9 degrees, 41 points.
    virtual void SavCCIRCLE(const float& XC, const float& YC, const float& RADIUS, const int16_t& TYL,
                            const basedll::Variant& COLR, const int16_t& MODE, PointList& TXY, int16_t& Nps) = 0;
    // 50. Full circle with a step (0 becomes 9 and is written back).
    virtual void SavCCIRCLEWDegree(const float& XC, const float& YC, const float& RADIUS, float& DegStp,
                                   const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                                   PointList& TXY, int16_t& Nps) = 0;
    // 51. Full circle through three points.
    virtual void SavCIRC3P(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const int16_t& TYL, const basedll::Variant& COLR, const int16_t& MODE,
                           PointList& TXY, int16_t& Nps) = 0;
    // 52. Exchanges two reals.
    virtual void SwapSngle(float& X1, float& X2) = 0;
    // 53. Insertion point of a text for a label-origin code 1..19 (UndoLo non-zero: the inverse).
    virtual void LabelOriginLO(const int16_t& LO, const double& Xdraw, const double& Ydraw, double& NXdraw,
                               double& NYdraw, const double& ROT, const std::string& Text, const double& WIDT,
                               const double& HEIG, const int16_t& UndoLo, const double& ArabLo) = 0;
    // 54. Snaps a point to a grid turned by ROT degrees about (XW, YW).
    virtual void SNAP(float& X, float& Y, const float& XW, const float& YW, const float& GRIDX, const float& GRIDY,
                      const float& ROT) = 0;
    // 55. Foot of the perpendicular; K0 1 when it lies within the segment's bounding box.
    virtual void VertPointOnline(const float& X1, const float& y1, const float& X2, const float& Y2,
                                 const float& X3, const float& Y3, float& X4, float& Y4, int16_t& K0) = 0;
    // 56. Like LCROSS; 2 on the second segment, else 1 on the first, else 0.
    virtual int16_t LCROSC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR) = 0;
    // 57. Moves a point of a line by DIST along the line's normal, to the side UPDN.
    virtual void PerpndDistOnLine(int16_t& UPDN, const float& X1, const float& y1, const float& X2,
                                  const float& Y2, const float& X3, const float& Y3, float& X4, float& Y4,
                                  const float& DIST, int16_t& K0) = 0;
    // 58. Orders the inner points of a point list along its main axis.
    virtual void SortXYVector(const int16_t& NpNew, PointList& Tnew, int16_t& SortBy) = 0;
    // 59. Joins six pieces in reading order (reversed for Hebrew), optionally aligned in MAXL positions.
    virtual void UnitStringsEngOrHeb(std::string& RSLT, const std::string& V1, const std::string& v2,
                                     const std::string& V3, const std::string& V4, const std::string& V5,
                                     const std::string& V6, const int16_t& Dlf, const int16_t& MAXL,
                                     const int16_t& HebLng) = 0;
    // 60. Least-squares fit of y = A x^B over X(1..N), Y(1..N); 0 fitted, -1 not.
    virtual int16_t REXPP(int16_t& N, const std::vector<float>& X, const std::vector<float>& Y, float& A,
                          float& B) = 0;
    // 61. Chebyshev to power coefficients into BC(1..11).
    virtual void tcheb(const int16_t& M, const float& XMIN, const float& XMAX, const int16_t& N,
                       const std::vector<float>& X, const std::vector<float>& Y, std::vector<double>& BC) = 0;
    // 62. Lines START.. of a prompt block into c1(1..NOLINES); erri = the number read.
    virtual void READPROMPTS(const std::string& QEZPATH, const std::string& CH, const std::string& FIL1,
                             const int16_t& START, const int16_t& NOLINES, std::vector<std::string>& c1,
                             int16_t& erri) = 0;
    // 63. A text placed in the field of a "\...\" mask.
    virtual std::string FORMATST(const std::string& v, const std::string& X) = 0;
    // 64. A number placed in a "#"/"." mask.
    virtual std::string FORMATNO(const basedll::Variant& C0, const std::string& X) = 0;
    // 65. Bounding box of points 1..NP.
    virtual void FindMaxMin(const int16_t& NP, const PointList& T, float& XMIN, float& YMIN, float& XMAX,
                            float& YMAX) = 0;
    // 66. Makes every level of a folder path; erri 1 when any level could not be made (or existed).
    virtual void CreatePath(const std::string& PRJ, int16_t& erri) = 0;
    // 67. Chr(1)-separated names of the files matching a pattern, appended to Menu, optionally sorted.
    virtual void GetDir(const std::string& SerchForThisFiles, const std::string& PrpFrmt, int16_t& NoItems,
                        std::string& Menu, const int16_t& ToSort) = 0;
    // 68. Exchanges two values.
    virtual void SWAP(basedll::Variant& VAR1, basedll::Variant& VAR2) = 0;
};

// Creates a new object with a zero transform.
std::unique_ptr<BaseCls> CreateBaseCls();

} // namespace basedll
