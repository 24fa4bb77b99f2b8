// The object, its transform, and the text, prompt, folder, file-list and colour members.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"
#include "BASEDLL/Formatting.h"
#include "BASEDLL/PromptFiles.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace basedll {

std::unique_ptr<BaseCls> CreateBaseCls() { return std::make_unique<BaseClsImpl>(); }

using namespace arith;

// ---- The transform ----

void BaseClsImpl::RotBefMPY(const float& ROT)
{
    if (ROT == 0) return;  // a zero angle keeps whatever transform the object holds
    float a = Sng(ROT * 3.14159265359 / 180.0);
    for (auto& row : M_)
        for (float& m : row) m = 0.0f;
    float c = Sng(std::cos(a));
    float s = Sng(std::sin(a));
    M_[0][0] = c;
    M_[0][1] = s;
    M_[1][0] = -s;
    M_[1][1] = c;
    M_[2][2] = 1.0f;
    M_[3][3] = 1.0f;
}

void BaseClsImpl::MPY(float& X0, float& Y0)
{
    const double p[4] = {X0, Y0, 0.0, 1.0};
    float w[4];
    for (int j = 0; j < 4; ++j)
        w[j] = Sng(p[0] * M_[0][j] + p[1] * M_[1][j] + p[2] * M_[2][j] + p[3] * M_[3][j]);
    X0 = w[0];
    Y0 = w[1];
}

// ---- Text ----

void BaseClsImpl::ClearSpaceFrmStr(const std::string& VIN, std::string& VOUT) { VOUT = ClearSpaces(VIN); }

void BaseClsImpl::UnitStringsEngOrHeb(std::string& RSLT, const std::string& V1, const std::string& v2,
                                      const std::string& V3, const std::string& V4, const std::string& V5,
                                      const std::string& V6, const int16_t& Dlf, const int16_t& MAXL,
                                      const int16_t& HebLng)
{
    RSLT = JoinInReadingOrder(V1, v2, V3, V4, V5, V6, Dlf, MAXL, HebLng != 0);
}

std::string BaseClsImpl::FORMATST(const std::string& v, const std::string& X) { return FormatTextInField(v, X); }

std::string BaseClsImpl::FORMATNO(const Variant& C0, const std::string& X) { return FormatNumberByMask(C0, X); }

// ---- Prompts, folders, file lists ----

void BaseClsImpl::READPROMPTS(const std::string& QEZPATH, const std::string& CH, const std::string& FIL1,
                              const int16_t& START, const int16_t& NOLINES, std::vector<std::string>& c1,
                              int16_t& erri)
{
    erri = static_cast<int16_t>(ReadPromptLines(QEZPATH, CH, FIL1, START, NOLINES, c1));
}

void BaseClsImpl::CreatePath(const std::string& PRJ, int16_t& erri)
{
    erri = 0;
    if (PRJ.empty()) return;
    // Every level up to each separator, then the whole path; a level that exists already or cannot be made
    // (an empty one before a leading separator included) sets erri and the walk goes on.
    for (std::size_t i = 0; i < PRJ.size(); ++i) {
        bool last = i + 1 == PRJ.size();
        bool separator = PRJ[i] == '\\' || PRJ[i] == '/';
        if (!separator && !last) continue;
        std::string level = (separator && !last) ? PRJ.substr(0, i) : PRJ;
        if (level.empty() || !platform::MakeFolder(level)) erri = 1;
    }
}

namespace {

// Splits "folder/pattern" (either separator) into its two parts.
void SplitPattern(const std::string& pathAndPattern, std::string& folder, std::string& pattern)
{
    std::string p = platform::NativePath(pathAndPattern);
    std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(1, '.');
        pattern = p;
    } else {
        folder = slash == 0 ? "/" : p.substr(0, slash);
        pattern = p.substr(slash + 1);
    }
}

// The matching file names sorted by name without regard to letter case, so lists and "first match" picks
// do not depend on the arbitrary order of a Linux folder.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names = platform::ListFiles(folder, pattern);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return platform::UCase(a) < platform::UCase(b); });
    return names;
}

} // namespace

void BaseClsImpl::GetDir(const std::string& SerchForThisFiles, const std::string& PrpFrmt, int16_t& NoItems,
                         std::string& Menu, const int16_t& ToSort)
{
    NoItems = 0;
    int kept = 0;
    std::string folder, pattern;
    SplitPattern(SerchForThisFiles, folder, pattern);
    long extensionLength = static_cast<long>(platform::Val(platform::Mid(PrpFrmt, 4, 2)));
    for (const std::string& name : MatchingFiles(folder, pattern)) {
        ++NoItems;
        std::size_t dot = name.find('.');
        std::string base = dot == std::string::npos ? name : name.substr(0, dot);
        std::string extension;
        if (dot != std::string::npos && extensionLength > 0)
            extension = platform::Mid(name, static_cast<long>(dot) + 1, extensionLength);
        if (!platform::Trim(base).empty()) {
            Menu += base + extension + '\x01';
            ++kept;
        }
    }
    NoItems = static_cast<int16_t>(kept);
    if (kept == 0 || ToSort == 0) return;
    // Sort every entry of the list (those it held on entry too) by character code.
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < Menu.size()) {
        std::size_t end = Menu.find('\x01', start);
        if (end == std::string::npos) end = Menu.size();
        entries.push_back(Menu.substr(start, end - start));
        start = end + 1;
    }
    bool terminated = !Menu.empty() && Menu.back() == '\x01';
    std::stable_sort(entries.begin(), entries.end());
    Menu.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Menu += entries[i];
        if (i + 1 < entries.size() || terminated) Menu += '\x01';
    }
}

void BaseClsImpl::GetFilesMatchCriteria(const std::string& SerchPath, const std::string& SerchCriteria,
                                        int16_t& NoItems, std::vector<std::string>& FilName)
{
    NoItems = 0;
    if (SerchCriteria.empty()) return;
    std::string folder, pattern;
    SplitPattern(SerchPath + "/" + SerchCriteria, folder, pattern);
    std::vector<std::string> names = MatchingFiles(folder, pattern);
    if (names.empty()) return;
    FilName.assign(names.size() + 1, std::string());
    for (const std::string& name : names) FilName[static_cast<std::size_t>(++NoItems)] = platform::Trim(name);
}

// ---- Colours ----

void BaseClsImpl::ReadColores(const std::string& QEZPATH, const std::string& General, int16_t& ER,
                              std::vector<int32_t>& COLR)
{
    ER = 0;
    std::string path = platform::JoinPath(platform::JoinPath(QEZPATH, General), "Colors.dat");
    if (!platform::FileExists(path)) return;
    if (COLR.size() < 51) COLR.resize(51, 0);
    int fileNo = platform::FreeFile();
    platform::ScopedFile file(fileNo);  // an unreadable number fails the call, but leaves no file open behind it
    platform::OpenInput(fileNo, path);
    for (int k = 1; k <= 50; ++k) {
        if (platform::Eof(fileNo)) {
            file.close();
            return;
        }
        COLR[static_cast<std::size_t>(k)] = platform::CLng(platform::InputNumber(fileNo));
    }
    ER = 1;
    file.close();
}

void BaseClsImpl::GetRGBvalues(const int32_t& Clr, int16_t& R, int16_t& G, int16_t& B)
{
    // The last six hexadecimal digits of the value: bytes 1, 2 and 3; the fourth byte is dropped.
    uint32_t v = static_cast<uint32_t>(Clr);
    R = static_cast<int16_t>(v & 0xFF);
    G = static_cast<int16_t>((v >> 8) & 0xFF);
    B = static_cast<int16_t>((v >> 16) & 0xFF);
}

int32_t BaseClsImpl::ConvHexToDec(std::string& v)
{
    v = platform::Trim(v);
    if (v.empty()) return 0;
    const std::size_t n = v.size();
    double sum = 0;
    int previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(v[i])));
        int digit = previous;  // any other character counts as the one before it
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        previous = digit;
        sum += digit * std::pow(16.0, static_cast<double>(n - 1 - i));
        if (sum > 2147483647.0) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
    }
    return static_cast<int32_t>(sum);
}

void BaseClsImpl::SWAP(Variant& VAR1, Variant& VAR2) { std::swap(VAR1, VAR2); }

} // namespace basedll
