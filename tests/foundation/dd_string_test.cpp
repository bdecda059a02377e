/*
 * Tests ddString, a growable C string that keeps "no text" (a null buffer) apart from empty text
 * through copying, appending, comparing, searching, ranged copies and in-place edits. Capacities
 * are pinned exactly: the first buffer is 32 bytes, growth adds steps of 32 to the current
 * capacity until the text and its NUL fit, and Compact trims to length plus one. Mid, RightCopy
 * and CopyFromEnd return heap arrays that the caller frees with delete[], as the
 * unique_ptr<char[]> here does.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/dd_string.h"

TEST(ddString, NoTextAndEmptyTextAreDifferent) {
    ddString none;
    EXPECT_EQ(none.c_str(), nullptr);
    EXPECT_TRUE(none == static_cast<const char*>(nullptr));
    EXPECT_FALSE(none == "");

    ddString empty("");
    ASSERT_NE(empty.c_str(), nullptr);
    EXPECT_EQ(empty.Length(), 0);
    // Even empty text gets a first buffer of 32 bytes.
    EXPECT_EQ(empty.Capacity(), 32);
    EXPECT_TRUE(empty == "");
    EXPECT_FALSE(empty == static_cast<const char*>(nullptr));

    ddString copy(none);
    EXPECT_EQ(copy.c_str(), nullptr);
    ddString target("x");
    target = none;  // a source with no text clears the target
    EXPECT_EQ(target.c_str(), nullptr);
    // A null source pointer clears the target just as a source with no text does.
    target.SetFrom(static_cast<const ddString*>(nullptr));
    EXPECT_EQ(target.c_str(), nullptr);
}

TEST(ddString, AppendingKeepsTheEmptyStates) {
    ddString s;
    // Appending no text, whether a ddString or a null pointer, leaves no text; only real text,
    // even "", makes a buffer.
    s.Append(ddString());
    EXPECT_EQ(s.c_str(), nullptr);
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(s.c_str(), nullptr);
    s.Append("");
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_EQ(s.Length(), 0);

    // Appends return the string so they chain, and floats are written with six decimals.
    s.AppendInt(-5).AppendChar('/').AppendFloat(2.0f);
    EXPECT_STREQ(s.c_str(), "-5/2.000000");
}

TEST(ddString, GrowsInStepsOf32AndKeepsTheNul) {
    ddString s;
    // 31 characters plus the NUL fill the first 32 bytes exactly.
    for (int i = 0; i < 31; ++i) s.AppendChar('a');
    EXPECT_EQ(s.Capacity(), 32);
    s.AppendChar('b');  // the 32nd character needs room for the NUL
    EXPECT_EQ(s.Length(), 32);
    EXPECT_EQ(s.Capacity(), 64);
    EXPECT_EQ(s.c_str()[32], '\0');
    s.Compact();
    EXPECT_EQ(s.Capacity(), 33);
    // Length 34 plus the NUL needs 35 bytes, more than the 33 left by Compact, so one step gives
    // 65.
    s.Append("c");
    EXPECT_EQ(s.Capacity(), 65);
    EXPECT_EQ(std::strlen(s.c_str()), 33u);
    // 133 characters need 134 bytes: 65 plus 64 is 129, too few, so 65 plus 96 gives 161.
    s.Append(std::string(100, 'd').c_str());  // three steps of 32 at once
    EXPECT_EQ(s.Capacity(), 161);
    EXPECT_EQ(std::strlen(s.c_str()), 133u);
}

TEST(ddString, ReserveGrowsOnceAndKeepsTheText) {
    ddString s("abc");
    s.Reserve(1000);
    EXPECT_EQ(s.Capacity(), 1000);
    EXPECT_STREQ(s.c_str(), "abc");
    // Saved so the test can show the buffer never moved.
    const char* buffer = s.c_str();
    for (int i = 0; i < 900; ++i) s.AppendChar('x');
    EXPECT_EQ(s.c_str(), buffer);  // no growth while it fits
    EXPECT_EQ(s.Length(), 903);
    s.Reserve(10);  // never shrinks
    EXPECT_EQ(s.Capacity(), 1000);
    ddString none;
    // Reserving on no text gives empty text, not a null buffer.
    none.Reserve(8);
    EXPECT_STREQ(none.c_str(), "");
}

TEST(ddString, AppendingItselfWorks) {
    ddString s("abcdefghijklmnopqrstuvwxyz01234");  // 31 characters: appending must grow
    // The source is the very buffer being grown.
    s.Append(s);
    EXPECT_STREQ(s.c_str(), "abcdefghijklmnopqrstuvwxyz01234abcdefghijklmnopqrstuvwxyz01234");
    // The source points into the string's own buffer: 62 characters less the 3 skipped leaves 59.
    s.Assign(s.c_str() + 3);
    EXPECT_EQ(s.Length(), 59);
}

TEST(ddString, CompareReportsTheShorterStringAsGreater) {
    EXPECT_EQ(ddString("ab").Compare("abc"), 1);
    EXPECT_EQ(ddString("abc").Compare("ab"), -1);
    EXPECT_EQ(ddString("ab").Compare("ac"), -1);
    EXPECT_EQ(ddString("ab").Compare("ab"), 0);
    // A null argument compares as empty, so the longer "ab" comes out as -1, like the prefix case
    // above.
    EXPECT_EQ(ddString("ab").Compare(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(ddString().Compare("a"), 1);  // no text compares as empty
    EXPECT_EQ(ddString().Compare(""), 0);
    // bytes above 127 compare as signed characters
    EXPECT_LT(ddString("\xC3").Compare("a"), 0);
}

TEST(ddString, FindingAndSearching) {
    ddString s("one two one");
    EXPECT_EQ(s.Find("one", 0), 0);
    EXPECT_EQ(s.Find("one", 1), 8);
    // A start at the length or below 0 finds nothing, while FindChar below takes a negative start
    // as 0.
    EXPECT_EQ(s.Find("one", s.Length()), -1);
    EXPECT_EQ(s.Find("one", -1), -1);
    EXPECT_EQ(s.FindLast("one"), 8);
    // An empty pattern is found at the very end.
    EXPECT_EQ(s.FindLast(""), s.Length());
    EXPECT_EQ(s.FindChar('t', 0), 4);
    EXPECT_EQ(s.FindChar('t', -7), 4);
    EXPECT_TRUE(s.Contains("two"));
    EXPECT_FALSE(s.Contains(nullptr));
    EXPECT_TRUE(s.EqualsAt("two", 3, 4));
    EXPECT_FALSE(s.EqualsAt("two", 3, -1));
    EXPECT_FALSE(s.EqualsAt("two", 0, 4));
    EXPECT_STREQ(s.Right(3), "one");
    // A count past the length gives the whole text, and 0 gives empty text.
    EXPECT_STREQ(s.Right(100), "one two one");
    EXPECT_STREQ(s.Right(0), "");
}

TEST(ddString, RangesOutsideTheTextGiveEmptyText) {
    ddString src("abcdef");
    ddString r;
    // Takes 2 characters that end 1 before the end of "abcdef", giving "de"; a count past the text
    // is clamped.
    r.AssignRight(src, 1, 2);
    EXPECT_STREQ(r.c_str(), "de");
    r.AssignRight(src, 0, 99);
    EXPECT_STREQ(r.c_str(), "abcdef");
    r.AssignRight(src, -3, 2);
    EXPECT_STREQ(r.c_str(), "");
    r.AssignMid(src, 2, 3);
    EXPECT_STREQ(r.c_str(), "cde");
    r.AssignMid(src, -1, 3);
    EXPECT_STREQ(r.c_str(), "");
    r.AssignMid(src, 6, 1);
    EXPECT_STREQ(r.c_str(), "");

    // Mid clamps the count to what is left, but a negative start gives null, not an empty copy.
    std::unique_ptr<char[]> mid(src.Mid(4, 10));
    EXPECT_STREQ(mid.get(), "ef");
    EXPECT_EQ(src.Mid(-1, 2), nullptr);
    std::unique_ptr<char[]> tail(src.RightCopy(2));
    EXPECT_STREQ(tail.get(), "ef");
    EXPECT_EQ(src.CopyFromEnd(6, 1), nullptr);
}

TEST(ddString, EditsInPlace) {
    ddString s("abc");
    // A suffix longer than the text leaves no text at all rather than empty text.
    s.CutEnd("xyz");
    EXPECT_EQ(s.c_str(), nullptr);
    s = "hello.txt";
    s.CutEnd("123");  // length only; the characters are not compared
    EXPECT_STREQ(s.c_str(), "hello.");
    s.CutEnd(ddString(""));
    EXPECT_STREQ(s.c_str(), "hello.");

    s = " \t a b \n";
    s.Trim();
    EXPECT_STREQ(s.c_str(), "a b");
    s = " \t\n ";
    s.Trim();
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_EQ(s.Length(), 0);
    s = " \r";
    s.Trim();
    EXPECT_STREQ(s.c_str(), "\r");  // CR is not blank

    s = "aXbXc";
    s.ReplaceChar('X', '-');
    EXPECT_STREQ(s.c_str(), "a-b-c");
    s.ReplaceAll("-", "--");
    EXPECT_STREQ(s.c_str(), "a--b--c");
    // An empty pattern changes nothing; matches are taken left to right without overlap, so "aaa"
    // has one match and keeps its last "a".
    s.ReplaceAll("", "z");
    EXPECT_STREQ(s.c_str(), "a--b--c");
    s = "aaa";
    s.ReplaceAll("aa", "b");
    EXPECT_STREQ(s.c_str(), "ba");

    s = "abcdef";
    // Writing stops at the end of the text and never lengthens it.
    s.Overwrite(4, "XYZ");
    EXPECT_STREQ(s.c_str(), "abcdXY");
    s.Overwrite(-1, "Q");
    EXPECT_STREQ(s.c_str(), "abcdXY");
    s.WriteEnd("12");
    EXPECT_STREQ(s.c_str(), "abcd12");
    // Text longer than the string is not written at all.
    s.WriteEnd("1234567");
    EXPECT_STREQ(s.c_str(), "abcd12");
}

TEST(ddString, BetweenTakesTheBareFileName) {
    ddString s;
    // Keeps what lies after the last "/" and before the suffix; null markers keep the whole text,
    // and with no third argument the string's own text is used.
    s.Between("/", ".png", "data/pictures/hero.png");
    EXPECT_STREQ(s.c_str(), "hero");
    s.Between(nullptr, nullptr, "whole");
    EXPECT_STREQ(s.c_str(), "whole");
    s = "a/b/c.lum";
    s.Between("/", ".lum");
    EXPECT_STREQ(s.c_str(), "c");
    std::string longName(300, 'x');
    s.Between("/", ".z", ("dir/" + longName + ".z").c_str());
    EXPECT_EQ(s.Length(), 300);
}
