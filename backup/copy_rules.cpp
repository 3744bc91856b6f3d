#include "backup/copy_rules.h"

#include <string>

namespace backup {

namespace {

constexpr std::string_view kProgramPrefix = "quirelta4817";
constexpr std::string_view kSkipList =
    ",sbr,pdb,idb,obj,pch,ilk,xp3,bsc,clw,ncb,tlh,tlb,tli,tmp,rsp,res,pgc,pgd,cod,dep,suo,sdf,";
constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kTolerance = 5;

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

std::int64_t whole_seconds(platform::fs::FileTime t) {
    std::int64_t s = t / kNanosPerSecond;
    // Division truncates toward zero: -1.5 s gives -1, and the negative remainder takes it to -2.
    if (t % kNanosPerSecond < 0) --s;  // before 1970: still rounded down
    return s;
}

}  // namespace

TimeOrder compare_write_times(platform::fs::FileTime source, platform::fs::FileTime destination) {
    // 10.9 s against 5.0 s gives 10 - 5 = 5, the same; 11.0 s against 5.9 s gives 6, newer, though
    // the two are closer.
    const std::int64_t d = whole_seconds(source) - whole_seconds(destination);
    if (d > kTolerance) return TimeOrder::newer;
    if (d < -kTolerance) return TimeOrder::older;
    return TimeOrder::same;
}

bool is_program_data(std::string_view name) {
    return name.size() >= kProgramPrefix.size() && equal_nocase(name.substr(0, kProgramPrefix.size()), kProgramPrefix);
}

bool is_program_executable(std::string_view name, bool is_file) {
    return equal_nocase(name, "quirelta4817.exe") || (is_file && equal_nocase(name, kProgramPrefix));
}

bool skipped_by_extension(std::string_view name) {
    // The second byte of a CP932 character is never a dot, so the last dot
    // byte is the last dot character.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 >= name.size()) return false;
    std::string word = ",";
    for (char c : name.substr(dot + 1)) {
        // Otherwise "x.sbr,pdb" would match across two neighbouring entries.
        if (c == ',') return false;
        word += lower_ascii(c);
    }
    word += ',';
    return kSkipList.find(word) != std::string_view::npos;
}

bool is_svn(std::string_view name) { return equal_nocase(name, ".svn"); }

}  // namespace backup
