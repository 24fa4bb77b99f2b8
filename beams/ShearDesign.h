#pragma once
// The stirrup design of a designed beam or rib, span by span, by calculation code 1 or 2: the design shear
// against the concrete's share and the code limit, the bent-up bars of the detailing counted in when the user
// asks for it, the stirrup diameter and spacing, the stirrups over the clear span and the length of one
// stirrup. The results are kept in the beam record:
//   ShearStress(i)         code 1: Vn/(b·d); code 2: q0 (kg/cm²)
//   ConcreteShearStress(i) code 1: Vc/(b·d); code 2: qcu (kg/cm²)
//   BentBarShearStress(i)  bent-bar share: code 1 Vb/(b·d) (kg/cm²), code 2 Vb (kg); 0 when none counts
//   MaxStirrupStress(i)    upper limit: code 1 Vlim/(b·d); code 2 qmax (kg/cm²)
//   BentBarCount/BentBarDiameter(i) the span's bent-up group
//   slot k = 1 (and 2 for the web stirrup of T and L sections):
//   StirrupDiameter (mm), StirrupSpacing (cm), StirrupLegs = the stirrups over the clear span,
//   StirrupGroups = stirrups side by side in one section, StirrupLength (whole cm), StirrupCount = bar mark (0).
// The bent-bar share is Av·fy·sin α of the bent-up group (α 60° above the bend-angle height, else 45°).
// No widget code: messages go through the hook.
#include "beams/BarRecord.h"
#include "structure/BeamRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace beams::shear {

// Whether the bent-up bars of the detailing count: 1 stirrups and bent bars, 2 stirrups only, 3 bent bars only.
enum ShearOptionCode { OptionStirrupsAndBent = 1, OptionStirrupsOnly = 2, OptionBentOnly = 3 };

struct ShearSettings {
    int calculationCode = 1;
    int shearOption = OptionStirrupsOnly;
    // The slab's solid-slab stirrups (diameter mm, spacing cm, length cm).
    float solidDiameter = 6.0f, solidSpacing = 20.0f, solidLength = 600.0f;
};

struct ShearHooks {
    std::function<void(const std::string& text)> message;   // OK-only message box
    std::function<bool(int span)> storeSpan;                // writes the record after span i; false: stop
};

enum class ShearStop { None, LimitExceeded, BadSpacing, NotStored };

struct ShearRun {
    ShearStop stop = ShearStop::None;
    int stopSpan = 0;            // the span the run stopped at
    int designedSpans = 0;       // spans stored
    bool criticalSection = false;   // code 1 used the shear at the critical section (the settings ask for it)
};

// The first live bent-up group of span i in the bars (origin 1, span class, shapes 12 to 15); count 0 when none.
struct BentGroup {
    int count = 0;
    float diameter = 0;
};
BentGroup FindBentGroup(const std::vector<BarRecord>& bars, int span);

// The concrete shear stress qcu and the largest shear stress qmax of code 2 (kg/cm²) for fc (kg/cm²) and the
// steel ratio μ in percent.
float Code2ConcreteStress(int fc, float mu);
float Code2MaxStress(int fc);

// Designs span `span` (0: every span) of rec in place. diameter (mm), when not 0 with one span, is the first
// stirrup diameter tried. Stops at the first span whose shear exceeds the limit (message: limitText and the
// span number) or whose spacing settings cannot give a spacing (message: badSpacingText and the span number);
// that span and the later ones keep their values.
ShearRun DesignStirrups(structure::BeamRecord& rec, int span, float diameter, const ShearSettings& settings,
                        const std::vector<BarRecord>& bars, const ShearHooks& hooks, const std::string& limitText,
                        const std::string& badSpacingText);

// What the stirrups of a span must give, by the same formulas as the design: the stirrup area per cm of beam
// (cm²/cm; 0 when the concrete and the minimum shear need no more than the largest spacing), the spacing range
// of its settings and the stirrups side by side. `known` is false when the span cannot be designed (no section,
// no stirrup steel, spacings that do not make a range) and `exceeded` when its shear is over the limit.
struct StirrupDemand {
    bool known = false;
    bool exceeded = false;
    double areaPerCm = 0;
    float smin = 0, smax = 0;
    int sets = 1;
};
StirrupDemand SpanStirrupDemand(const structure::BeamRecord& rec, int span, const ShearSettings& settings,
                                const std::vector<BarRecord>& bars);

// Stirrup area per cm (cm²/cm) of stirrups of a diameter (mm) at a spacing (cm), `sets` stirrups of two legs.
double StirrupAreaPerCm(float diameter, float spacing, int sets);

// The texts of a refused choice of stirrups; each is followed by the figures.
struct StirrupChoiceTexts {
    std::string tooLittle;    // followed by " span: diameter @ spacing = given < needed (cm²/cm)"
    std::string outOfRange;   // followed by " span: spacing (smallest .. largest cm)"
    std::string cannotDesign; // followed by the span number
    std::string limit;        // the shear is over the limit; followed by the span number
    std::string recordFailed; // the beam record could not be written
};

// Stores the engineer's stirrups for span i (diameter mm, spacing cm) and recounts them, when they give at least
// the area the span needs and the spacing lies within the settings' range; otherwise the record is unchanged,
// the message tells why with the figures, and the result is false.
bool SetEngineerStirrups(structure::BeamRecord& rec, int span, float diameter, float spacing,
                         const ShearSettings& settings, const std::vector<BarRecord>& bars, const ShearHooks& hooks,
                         const StirrupChoiceTexts& texts);

// The lines of the shear section of the calculation sheet, its marker first. prompts: the window's 22 texts
// (element k is GNRL line 653 + k, 1-based). The designed stirrup diameter and spacing are always written; the
// bent-bar columns when some span counts a bent-bar share.
std::vector<std::string> ShearSheetSection(const structure::BeamRecord& rec, int calculationCode,
                                           const std::vector<std::string>& prompts);

// --- with the project's files -----------------------------------------------------------------------------
// Reads record beamNo of slab slabNo, designs as above reading the bent-up bars from the beam's bar file,
// stores the record after every span; messages go to hooks.message. False when the record could not be read.
bool DesignBeamStirrups(const std::string& projectPath, int slabNo, const std::string& slabName, int beamNo,
                        int span, float diameter, const ShearSettings& settings,
                        const std::function<void(const std::string&)>& message, const std::string& limitText,
                        const std::string& badSpacingText, ShearRun* run = nullptr);
// SetEngineerStirrups on record beamNo of slab slabNo, reading the bent-up bars from the beam's bar file; the record is
// written when the stirrups are taken. False when they are refused or the record could not be read or written.
bool StoreEngineerStirrups(const std::string& projectPath, int slabNo, const std::string& slabName, int beamNo,
                           int span, float diameter, float spacing, const ShearSettings& settings,
                           const std::function<void(const std::string&)>& message, const StirrupChoiceTexts& texts);
// Rewrites the shear section of the beam's calculation sheet (and drops a long-time deflection section after
// it). False when the sheet could not be replaced; it is then unchanged.
bool WriteShearSheetSection(const std::string& projectPath, const std::string& slabName,
                            const structure::BeamRecord& rec, int calculationCode,
                            const std::vector<std::string>& prompts);

} // namespace beams::shear
