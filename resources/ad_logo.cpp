#include "resources/ad_logo.h"

const std::string& AdLogoSvg()
{
    // A small terminal beside the name, on the suite's brown.
    static const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"32\" viewBox=\"0 0 80 32\">"
        "<rect x=\"0.5\" y=\"0.5\" width=\"79\" height=\"31\" rx=\"5\" fill=\"#b4640f\" stroke=\"#ffd27a\"/>"
        "<rect x=\"6\" y=\"7\" width=\"18\" height=\"13\" rx=\"2\" fill=\"#101010\" stroke=\"#e8e8e8\"/>"
        "<path d=\"M9 10.5 l4 3 l-4 3\" fill=\"none\" stroke=\"#30e030\" stroke-width=\"1.6\"/>"
        "<rect x=\"12\" y=\"20\" width=\"6\" height=\"3\" fill=\"#e8e8e8\"/>"
        "<text x=\"51\" y=\"21\" font-family=\"sans-serif\" font-size=\"14\" font-weight=\"bold\" fill=\"#ffffff\" "
        "text-anchor=\"middle\">Zelto</text>"
        "</svg>";
    return svg;
}
