/*
 * Builds the error for a file that cannot be read: its text carries the native form of the path,
 * while path() returns the path as given.
 */
#include "details/UnreadableDetail.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

namespace details {

namespace {
constexpr int UnreadableDetailLine = 1573;   // GNRL
} // namespace

std::string UnreadableDetailText() { return platform::RTrim(shell::PromptLine("GNRL", UnreadableDetailLine)); }

UnreadableDetailFile::UnreadableDetailFile(const std::string& path)
    : platform::RuntimeError(platform::ErrPermissionDenied, UnreadableDetailText() + " " + platform::NativePath(path)),
      path_(path)
{
}

} // namespace details
