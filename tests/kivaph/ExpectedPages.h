/*
 * Holds the HTML that tests compare with what the handler or its gateway answers. The strings are
 * joined at start-up from shared pieces: the notice goes into both the not-available page and the
 * index footer, and header and footer enclose the rows of an index page. A piece must therefore be
 * defined above the strings that use it.
 */
#pragma once
// The status pages and the index page's fixed pieces, byte for byte, as the
// browser receives them.

#include <string>

namespace kivaph_test {

inline const std::string kNotice = "&copy; 2026 Larkvale";

inline const std::string kDocumentNotAvailable =
    "<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>Document not "
    "available</title></head>"
    "<body><center><font color=\"20209D\"><h1>Larkvale</h1></font></center><hr size=\"1\"><table "
    "border=\"0\" "
    "width=\"100%\" ><tr><td align=\"center\"><b>The document isn't available for off-line browsing.</b></td>"
    "</tr></table><hr size=\"1\"><center><font size=\"-1\">" +
    kNotice + "</font></center></body></html>";

// The two links differ only in x: 30 belongs to the first picture, 125 to the second.
inline const std::string kIndexHeader =
    "<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>Larkvale</title></head><body "
    "bgcolor=\"0B1483\" text=\"000000\" link=\"0000FF\" vlink=\"0000FF\" alink=\"0000FF\"><center><a "
    "href=\"kiv:index?ActivateKiv.x=30&ActivateKiv.y=25\"><img src=\"kiv:top-sync.gif\"></a><a "
    "href=\"kiv:index?ActivateKiv.x=125&ActivateKiv.y=25\"><img src=\"kiv:top-activate.gif\"></a></center>"
    "<center><table bgcolor=\"FFFFFF\" border=\"0\" width=\"208\">";

inline const std::string kIndexFooter =
    "</table></center><center><img src=\"kiv:bottom.gif\"></center><font font size=\"-1\" color=\"FFFFFF\">"
    "<center>You can find more channels for Larkvale on our portal: larkvale.example/channels</center><br>"
    "<center>" +
    kNotice + "</center></font></body></html>";

// Puts root and name in unescaped, so the caller passes them as they must stand in the HTML;
// number 1 gives the cell text "1.".
inline std::string IndexRowText(int number, const std::string& root, const std::string& name) {
    return "<tr><td width=\"30\" align=\"right\"><b>" + std::to_string(number) + ".</b></td><td><a href=\"" +
           root + "\">" + name + "</a></td></tr>";
}

inline const std::string kNoChannelsPage =
    kIndexHeader + "<tr><td align=\"center\">No channels to browse</td></tr>" + kIndexFooter;

}  // namespace kivaph_test
