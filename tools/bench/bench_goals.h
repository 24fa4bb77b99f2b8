#pragma once
// A benchmark's figures against their goals: each goal prints met or missed, and a missed one counts on an
// optimised build only (a debug or sanitizer build is no measure of speed), whose run then exits 1.
#include <cstdio>
#include <string>

namespace benchgoal {

#if defined(__OPTIMIZE__)
inline constexpr bool Optimised = true;
#else
inline constexpr bool Optimised = false;
#endif

inline int missed = 0;

inline void Goal(bool met, const std::string& what)
{
    std::printf("  %s: %s\n", what.c_str(), met ? "met" : (Optimised ? "MISSED" : "missed (not an optimised build)"));
    if (!met && Optimised) ++missed;
}

// What the program returns: 1 when a goal was missed on an optimised build.
inline int ExitCode()
{
    if (!Optimised) std::printf("not an optimised build: the goals are not checked\n");
    return missed == 0 ? 0 : 1;
}

} // namespace benchgoal
