#pragma once
// The partner sections of the Tab Manager's link tree: six headings, each
// with its own links, all opened through the maker's redirect address that
// carries the user's identity id.
#include <string>
#include <vector>

struct PartnerLink {
    std::string label;  // UTF-8
    std::string address;
};

struct PartnerSection {
    PartnerLink heading;
    std::vector<PartnerLink> links;
    int headingImage = 7;
    int linkImage = 18;
};

// The sections with every address in its redirect form: the heading's
// "http://<redirect host>/redirect.php?ZEgid=<id>&url=<address>", a link's
// with "?&ZEgid=".
std::vector<PartnerSection> PartnerSections(const std::string& redirectHost, const std::string& identityId);
