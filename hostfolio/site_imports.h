#pragma once
// The site lists of two other terminal programs, kept in ini files: one site
// per section, the section name the site's name. NetTerm keeps the host in
// "Phone" and the port in "TELNETPORT"; MultiTerm in "Hostname" and "Port"
// (a number or "telnet").
#include <string>
#include <vector>

enum class ImportSource { NetTerm, MultiTerm };

// The site lines of every usable section, in file order; nothing when the
// file cannot be read.
std::vector<std::string> ImportedSiteLines(const std::string& path, ImportSource source);
