// The README's generated sections: what the tool writes between the marker
// lines is what the tests read back, and the rest of the text stays.
#include <gtest/gtest.h>

#include <string>

#include "ReadmeSections.h"

namespace {

using FrameData::ReplaceSection;
using FrameData::SectionOf;

TEST(ReadmeSections, AReplacedSectionReadsBackAndLeavesTheRestAlone) {
  const std::string text = "# Title\n\n<!-- begin -->\n\nold table\n\n<!-- end -->\n\nnotes\n";
  // The blank line after the begin marker and the one before the end marker belong to the frame,
  // not to the section: "\n\nold table\n\n" reads back as "old table\n".
  EXPECT_EQ(SectionOf(text, "<!-- begin -->", "<!-- end -->"), "old table\n");
  // Empty content still counts as a section: it reads back as an empty string, not as a missing
  // value.
  for (const std::string content : {"| a | b |\n", "", "two\nlines\n"}) {
    const auto replaced = ReplaceSection(text, "<!-- begin -->", "<!-- end -->", content);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(SectionOf(*replaced, "<!-- begin -->", "<!-- end -->"), content);
    EXPECT_TRUE(replaced->starts_with("# Title\n\n<!-- begin -->\n\n" + content + "\n<!-- end -->")) << *replaced;
    EXPECT_TRUE(replaced->ends_with("\n<!-- end -->\n\nnotes\n")) << *replaced;
  }
}

TEST(ReadmeSections, TextWithoutBothMarkersInOrderHasNoSection) {
  // The last text has both markers in order but on one line, with no room for a section between
  // them.
  for (const std::string text : {"<!-- begin -->\n\nno end\n", "no begin\n<!-- end -->\n",
                                 "<!-- end -->\n<!-- begin -->\n\n", "<!-- begin --><!-- end -->"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SectionOf(text, "<!-- begin -->", "<!-- end -->").has_value());
  }
  // Replacing fails in the same way instead of adding the missing frame.
  EXPECT_FALSE(ReplaceSection("<!-- end -->\n<!-- begin -->\n", "<!-- begin -->", "<!-- end -->", "x").has_value());
}

}  // namespace
