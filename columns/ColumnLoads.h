#pragma once
// Record services of the column and foundation forms: the support reactions of the current slab's analysed
// beams turned into column loads, and the checks of a column section's dimensions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace columns {

// What a transfer did. The caller shows the message of each outcome but Done and NoBeams.
enum class TransferStatus {
    Done,            // the column file was written
    NoCurrentSlab,   // state::Prompts.Global 78; nothing opened
    NoSlabs,         // CIELS.DAT has no record: state::Prompts.Global 70
    SlabNotFound,    // the current slab's name is not in CIELS.DAT: nothing written
    NoBeams,         // the slab has no beam record: no message, the column file untouched
};
struct TransferResult {
    TransferStatus status = TransferStatus::Done;
    // Columns (names as matched) on which more than 10 beam supports rest: every load is added to BeamsLoad
    // and Nd, the list keeps the first 10.
    std::vector<std::string> overfullColumns;
    int columnsAdded = 0;
};

// Takes the support reactions of the current slab's live, analysed beams (kind 1) into the column file:
// NecksFlag 0 the slab's COLUMNS.<n>; 1 FCOLUMNS.DAT with new necks as long as the foundation depth of
// FOOTSSET.DAT (200 when 0 or missing); any other value FCOLUMNS.DAT with the floor height as length. Each
// joint with a support and a column name adds (|R1| + |R2|) / 1000 × the slab's repetitions (0 as 1) to the
// first live column of that name (trimmed, upper case), appending a column for an unknown name. Afterwards
// rectangles with a dimension get 20 for a missing one and a ≥ b; other shapes keep their dimensions.
TransferResult TransferBeamReactionsToColumns(int16_t NecksFlag);

// The message a caller shows for a transfer's outcome (empty for none).
std::string TransferMessage(const TransferResult& r);

// Err 0 when dimensions Dims[1..n] of section kind 1..7 are all given (n from SectionDimCounts), a tee has
// a = 2c + e (in single precision) and an L has a > c; else 1. Dims[0] is unused.
void ChkSectionDims(int16_t Kind, const std::array<float, 6>& Dims, int16_t& Err);
// Area (cm2) and least dimension (cm) of a section of kind 1..7; 0 and 0 for any other kind.
void GetSectionAreaAndMinDim(int16_t Kind, float a, float b, float c, float d, float e, float& Area, float& MinDim);

} // namespace columns
