#pragma once
// The logo of the built-in advertisement page, drawn for the suite, so that
// the page shows a picture with no network at all.
#include <string>

// The logo as an SVG document, 80 x 32.
const std::string& AdLogoSvg();
