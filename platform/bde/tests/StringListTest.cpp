// String lists: lines, text, "name=value" access and change hooks.
#include "platform/bde/Errors.h"
#include "platform/bde/TStringList.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

TEST(StringList, TextSplitsAnyLineBreakAndJoinsWithLineFeeds) {
  TStringList l;
  // The input mixes CRLF, LF and a lone CR. "c\r\rd" gives "c", "" and "d", while the final CRLF
  // ends the last line without adding an empty one, so five lines result.
  l.SetText("a=1\r\nb=2\nc\r\rd\r\n");
  ASSERT_EQ(l.Count(), 5);
  EXPECT_EQ(l[2], "c");
  EXPECT_EQ(l[3], "");
  // Text ends every line with a line feed, the last one included.
  EXPECT_EQ(l.Text(), "a=1\nb=2\nc\n\nd\n");
  l.SetText("");
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Text(), "");
}

TEST(StringList, ValuesByNameIgnoreCase) {
  TStringList l;
  // Only the first '=' divides a line, so "X=a=b" has the name "X" and the value "a=b". "SCHEMA
  // CACHE DIR=" has a name and an empty value.
  l.SetText("SERVER NAME\nLANGUAGE=3\nDEFAULT COMPANY=5\nSCHEMA CACHE DIR=\nX=a=b");
  EXPECT_EQ(l.Values("language"), "3");
  EXPECT_EQ(l.Values("Default Company"), "5");
  EXPECT_EQ(l.Values("SERVER NAME"), ""); // a line without '=' has no name
  EXPECT_EQ(l.IndexOfName("SERVER NAME"), -1);
  EXPECT_EQ(l.IndexOfName("SCHEMA CACHE DIR"), 3);
  EXPECT_EQ(l.Values("X"), "a=b");
  EXPECT_EQ(l.Values("missing"), "");
  EXPECT_EQ(l.Names(1), "LANGUAGE");
  // IndexOf also matches whole lines without regard to case.
  EXPECT_EQ(l.IndexOf("server name"), 0);
}

TEST(StringList, EditingAndBounds) {
  // The list goes [b], [a,b], [a,b,c], [a,c], [a,z]. With two lines left, index 2 is past the end
  // for Delete, and 3 is past the end for Insert.
  TStringList l;
  l.Add("b");
  l.Insert(0, "a");
  l.Add("c");
  l.Delete(1);
  l.Put(1, "z");
  EXPECT_EQ(l.Text(), "a\nz\n");
  EXPECT_THROW(l.Delete(2), EDatabaseError);
  EXPECT_THROW(l.Insert(3, "x"), EDatabaseError);
  EXPECT_THROW((void)l[-1], EDatabaseError);
}

// A throwing OnChanging stops each change before it happens, so no line changes and OnChange never
// runs. Once the hook is removed, one Clear fires OnChange once.
TEST(StringList, RefusedChangeLeavesTheLines) {
  TStringList l;
  l.Add("keep");
  int changes = 0;
  l.OnChange = [&] { ++changes; };
  l.OnChanging = [] { throw EDatabaseError("no"); };
  EXPECT_THROW(l.Add("x"), EDatabaseError);
  EXPECT_THROW(l.SetText("y"), EDatabaseError);
  EXPECT_THROW(l.Clear(), EDatabaseError);
  EXPECT_EQ(l.Text(), "keep\n");
  EXPECT_EQ(changes, 0);
  l.OnChanging = nullptr;
  l.Clear();
  EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace bde
