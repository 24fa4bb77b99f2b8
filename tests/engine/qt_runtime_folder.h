#pragma once
// A test program's own folder for what Qt keeps while it runs. Qt wants a runtime folder of the user
// (XDG_RUNTIME_DIR); where none is set, as on a machine without a desktop session, it makes "runtime-<user>" in the
// temporary folder and leaves it there. The test program gives Qt this folder instead (when none is set), made
// before the first Qt object and removed when the program ends, so a test run leaves the temporary folder as it
// found it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

class QtRuntimeFolder {
public:
    QtRuntimeFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velqo-runtime-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (!set || !*set) setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~QtRuntimeFolder()
    {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    QtRuntimeFolder(const QtRuntimeFolder&) = delete;
    QtRuntimeFolder& operator=(const QtRuntimeFolder&) = delete;

    // The folder (empty when it could not be made).
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

} // namespace testsupport
