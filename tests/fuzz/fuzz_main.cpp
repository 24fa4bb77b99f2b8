// libFuzzer entry of one target (built only by tests/fuzz/run_fuzz.sh and test.sh); the build names the target.
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::VELQO_FUZZ_ENTRY(data, size); }
