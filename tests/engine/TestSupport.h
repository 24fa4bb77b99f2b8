#pragma once
// Small helpers shared by the engine tests: a temporary folder per test and byte-exact file access.
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder() { dir_.setAutoRemove(true); }
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir dir_;
};

// A full disk as the program meets it: while one lives, no file of the process may grow past `bytes`
// (writes beyond fail with EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};

// A folder on a CD or a read-only share as the program meets it: while one lives, the folder and everything in it
// cannot be written (modes without write bits) and the process, root as the tests run, no longer overrides file
// modes (CAP_DAC_OVERRIDE is dropped from the calling thread's effective set; it stays permitted and comes back).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : folder_(folder)
    {
        namespace fs = std::filesystem;
        for (const auto& e : fs::recursive_directory_iterator(folder_)) modes_.emplace_back(e.path(), e.status().permissions());
        modes_.emplace_back(folder_, fs::status(folder_).permissions());
        for (const auto& [path, mode] : modes_)
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        setOverride(false);
    }
    ~ReadOnlyFolder()
    {
        setOverride(true);
        for (auto it = modes_.rbegin(); it != modes_.rend(); ++it) std::filesystem::permissions(it->first, it->second);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static void setOverride(bool on)
    {
        __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        syscall(SYS_capget, &head, data);
        if (on) data[0].effective |= 1u << CAP_DAC_OVERRIDE;
        else data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &head, data);
    }
    std::string folder_;
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> modes_;
};

// One file the program may not use one way, as it meets such a file: while one lives, the file lacks the given mode
// bits and the calling thread, root as the tests run, no longer passes file modes (the given capabilities are dropped
// from its effective set; they stay permitted and come back).
class FileWithoutAccess {
public:
    FileWithoutAccess(const std::string& path, std::filesystem::perms removed, unsigned capabilities)
        : path_(path), mode_(std::filesystem::status(path).permissions()), capabilities_(capabilities)
    {
        std::filesystem::permissions(path_, removed, std::filesystem::perm_options::remove);
        setOverride(false);
    }
    ~FileWithoutAccess()
    {
        setOverride(true);
        std::filesystem::permissions(path_, mode_);
    }
    FileWithoutAccess(const FileWithoutAccess&) = delete;
    FileWithoutAccess& operator=(const FileWithoutAccess&) = delete;

private:
    void setOverride(bool on) const
    {
        __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        syscall(SYS_capget, &head, data);
        if (on) data[0].effective |= capabilities_;
        else data[0].effective &= ~capabilities_;
        syscall(SYS_capset, &head, data);
    }
    std::string path_;
    std::filesystem::perms mode_;
    unsigned capabilities_;
};

// One file that may be read but not written (a file marked read-only, another user's file).
class ReadOnlyFile : public FileWithoutAccess {
public:
    explicit ReadOnlyFile(const std::string& path)
        : FileWithoutAccess(path,
                            std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                std::filesystem::perms::others_write,
                            1u << CAP_DAC_OVERRIDE)
    {
    }
};

// A file the program may not read (a damaged disk, another user's file).
class UnreadableFile : public FileWithoutAccess {
public:
    explicit UnreadableFile(const std::string& path)
        : FileWithoutAccess(path,
                            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                std::filesystem::perms::others_read,
                            (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH))
    {
    }
};

} // namespace testsupport
