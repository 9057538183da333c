#pragma once
// Site list files: one node per line, a run of "-" giving its depth, then its
// site line, each line ended by CR CR LF. A line of depth d hangs under the
// latest line of depth d - 1, folder or site.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CBbsNode;

// The lines of a list file that hold a node: not blank, holding a "/", not
// starting with "<" (so a saved HTML page yields nothing). Leading blanks
// dropped. A line of any length is one line.
std::vector<std::string> KeptSiteListLines(std::string_view bytes);
// Whether nothing of bytes is lost when they are read: no NUL byte, every
// line that is not blank kept, and the last line ended (a file cut short
// ends inside a line).
bool SiteListReadsCleanly(std::string_view bytes);
// Builds nodes from kept lines under folder.
void AddSiteListLines(const std::vector<std::string>& lines, CBbsNode& folder);

// Every descendant of folder in pre-order, folders before sites; children
// for which skip holds are left out with their subtrees.
std::string FormatSiteList(const CBbsNode& folder, const std::function<bool(const CBbsNode&)>& skip = {});

// A missing or unreadable file leaves folder as it was (false).
bool ReadSiteListFile(const std::string& path, CBbsNode& folder);
// Replaces path atomically; false leaves the old file, with the reason in
// *error when given.
bool WriteSiteListFile(const std::string& path, std::string_view text, std::string* error = nullptr);
