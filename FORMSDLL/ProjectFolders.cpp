/*
 * Lists the project folders of a folder and deletes one of them. Deletion runs as a chain of
 * checks with early returns: the name, the resolved projects folder, the entry's parent and its
 * type. Nothing is removed until the checks that apply have passed.
 */
#include "FORMSDLL/ProjectFolders.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace formsdll {

std::vector<std::string> ListProjectFolders(const std::string& projectsFolder)
{
    std::vector<std::string> out;
    for (const platform::DirEntry& e : platform::ListFolder(projectsFolder))
        if (e.isDir && platform::UCase(platform::Right(e.name, 4)) == ".PRJ") out.push_back(e.name);
    // Names equal but for case are ordered by their characters, so "A.PRJ" comes before "a.prj"
    // and the order doesn't depend on the listing.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        std::string ua = platform::UCase(a), ub = platform::UCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return out;
}

DeleteResult DeleteProjectFolderSafely(const std::string& projectsFolder, const std::string& name)
{
    if (!platform::IsPlainName(name)) return DeleteResult::UnsafeName;
    std::error_code ec;
    const fs::path root = fs::canonical(platform::ResolvePath(projectsFolder), ec);
    if (ec) return DeleteResult::NotAChild;
    const fs::path target(platform::ResolvePath(platform::JoinPath(root.string(), name)));
    // The entry itself, not what a link points to.
    const fs::file_status st = fs::symlink_status(target, ec);
    if (ec || target.parent_path() != root) return DeleteResult::NotAChild;
    // Tested before the directory check, since symlink_status reports a link as a link, even one
    // to a folder.
    if (fs::is_symlink(st)) return fs::remove(target, ec) && !ec ? DeleteResult::Deleted : DeleteResult::Failed;
    if (!fs::is_directory(st)) return DeleteResult::NotAChild;
    // A verified real folder directly in the projects folder; links inside the tree are removed, not followed.
    return platform::RemoveFolderTree(target.string()) ? DeleteResult::Deleted : DeleteResult::Failed;
}

} // namespace formsdll
