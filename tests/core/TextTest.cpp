/*
 * Checks the text helpers on single-byte strings: the "_cp" literals make "Città" five bytes long.
 * The helpers cover '|'-terminated record fields and separator tokens, and yes/no letters written
 * with gText.YesLetter but read in any language. They also cover trimming and character filters,
 * Italian title casing, padding and cutting by character, integer and float clamps, colour bytes,
 * bracket tags and the cell comparison used for sorting. Several helpers take the record or text
 * by reference and remove what they return from it.
 */
#include <gtest/gtest.h>

#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

TEST(FieldRecords, TakeAndMakeFields) {
  std::string rec = "a|b|";
  // TakeField removes the first field and its '|' from the record. A record without '|' is
  // returned whole and left empty.
  EXPECT_EQ(TakeField(rec), "a");
  EXPECT_EQ(rec, "b|");
  rec = "abc";
  EXPECT_EQ(TakeField(rec), "abc");
  EXPECT_EQ(rec, "");
  rec = " 12 |x|";
  EXPECT_EQ(TakeFieldTrim(rec), "12");
  rec = "1.234|7,6|abc|";
  // "1.234" reads as 1234, with the dot as a thousands separator, and "7,6" reads as 8, with the
  // comma as the decimal mark and the value rounded. "abc" reads as 0.
  EXPECT_EQ(TakeFieldInt(rec), 1234);
  EXPECT_EQ(TakeFieldInt(rec), 8);
  EXPECT_EQ(TakeFieldInt(rec), 0);
  EXPECT_EQ(rec, "");
  // A '|' inside the text becomes a blank, so the made field cannot split the record.
  EXPECT_EQ(MakeField("x|y"), "x y|");
  EXPECT_EQ(GetFirstField("a|b|"), "a");
  EXPECT_EQ(GetFirstFieldB("|b|"), "");
}

TEST(FieldRecords, Tokens) {
  std::string t = "uno, due, tre";
  // The separator string is dropped along with the token, and an empty separator takes the whole
  // text.
  EXPECT_EQ(TakeToken(t, ", "), "uno");
  EXPECT_EQ(t, "due, tre");
  t = "abc";
  EXPECT_EQ(TakeToken(t, ""), "abc");
  EXPECT_EQ(t, "");
  t = " a b <i>riga 2<i>riga 3";
  EXPECT_EQ(TakeTokenBeforeItalic(t), " a b ");
  EXPECT_EQ(t, "riga 2<i>riga 3");
  t = " a b ;c";
  // TakeTokenNoBlanks removes every blank from the token, while TakeTokenTrim removes only the
  // outer ones.
  EXPECT_EQ(TakeTokenNoBlanks(t, ";"), "ab");
  t = " a ;c";
  EXPECT_EQ(TakeTokenTrim(t, ";"), "a");
  t = "k=v=w";
  EXPECT_EQ(TakeTokenChar(t, '='), "k");
  EXPECT_EQ(t, "v=w");
  t = std::string(5000, 'x');
  EXPECT_EQ(TakeTokenChar(t, '='), std::string(5000, 'x'));
  EXPECT_EQ(t, "");
  // Here the 5000 characters after '=' leave a remainder of 3000, while the token without any '='
  // above came back with all 5000.
  t = "a=" + std::string(5000, 'x');
  TakeTokenChar(t, '=');
  EXPECT_EQ(t.size(), 3000u);
}

TEST(FieldRecords, NthField) {
  // Fields count from 0. An index past the last field, or a negative one, gives an empty text, and
  // a last field without its closing '|' is still found.
  EXPECT_EQ(GetNthField("a|b|c|", 1), "b");
  EXPECT_EQ(GetNthField("a|b|c|", 3), "");
  EXPECT_EQ(GetNthField("a|b|cd", 2), "cd");
  EXPECT_EQ(GetNthField("a||c|", 1), "");
  EXPECT_EQ(GetNthField("a|b|", -1), "");
  EXPECT_EQ(GetNthField("a|b|", 0), "a");
  EXPECT_EQ(GetNthFieldSep("Citt\xE0;N\xE9;", ';', 1), "N\xE9");
  int start = -1, end = -1;
  // Positions are 1-based: field 1 of "ab|cd|" starts at 4 and ends at its '|' in 6. Without that
  // closing '|', the end is still 6, one past the text, and a field that is not there gives a
  // start of 0.
  FindNthFieldBounds("ab|cd|", '|', 1, start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 6);
  FindNthFieldBounds("ab|cd", '|', 1, start, end);
  EXPECT_EQ(end, 6);
  FindNthFieldBounds("ab|cd", '|', 2, start, end);
  EXPECT_EQ(start, 0);
}

TEST(FieldRecords, Counting) {
  EXPECT_EQ(CountChar('|', "a|b||"), 3);
  EXPECT_EQ(CountSubstr("ab", "aabb"), 2);
  EXPECT_EQ(CountSubstr("ab", "xabyab"), 2);
  EXPECT_EQ(CountSubstr(" ", "a b"), 0);
  EXPECT_EQ(CountSubstr("ab", ""), 0);
}

TEST(YesLetters, ReadUnderAnyLanguage) {
  // With "Y" as the yes letter, "s", "S", "y" and words such as "Yes" still read as yes, but the
  // written letter follows gText.YesLetter.
  gText.YesLetter = "Y";
  EXPECT_TRUE(IsYes("s"));
  EXPECT_TRUE(IsYes("S"));
  EXPECT_TRUE(IsYes("y"));
  EXPECT_TRUE(IsYes("Yes"));
  EXPECT_FALSE(IsYes("N"));
  EXPECT_FALSE(IsYes(""));
  EXPECT_EQ(BoolToYesNo(true), "Y");
  EXPECT_EQ(BoolToYesNo(false), "N");
  EXPECT_EQ(BoolToYesBlank(false), " ");
  // IsYesCharAt counts from 0 and is false past the end. On an empty text the lax form says yes
  // and the strict form says no.
  EXPECT_FALSE(IsYesCharAt("SNY", 1));
  EXPECT_TRUE(IsYesCharAt("SNY", 2));
  EXPECT_FALSE(IsYesCharAt("SNY", 5));
  EXPECT_TRUE(IsYesCharAt("", 0));
  EXPECT_FALSE(IsYesCharAtStrict("", 0));
  EXPECT_TRUE(IsYesCharAtStrict("NS", 1));
  EXPECT_TRUE(IsYesOrBlank(""));
  EXPECT_TRUE(IsYesOrBlank(" N"));
  EXPECT_FALSE(IsYesOrBlank("N"));
  EXPECT_TRUE(ContainsYes("NNY"));
  // Only the upper-case letter counts here, so "NNy" holds no yes.
  EXPECT_FALSE(ContainsYes("NNy"));
  EXPECT_EQ(RepeatYesLetter(3), "YYY");

  std::string flags = "NNN";
  // A text without any yes becomes the given count of yes letters. Otherwise the letters are only
  // upper-cased and the length stays, as "sN" becoming "SN" shows.
  DefaultYesFlags(flags, 4);
  EXPECT_EQ(flags, "YYYY");
  flags = "sN";
  DefaultYesFlags(flags, 4);
  EXPECT_EQ(flags, "SN");
  flags = "ny";
  DefaultYesFlags(flags, 4);
  EXPECT_EQ(flags, "NY");

  EXPECT_EQ(NormalizeYesNo(" no"), "N");
  EXPECT_EQ(NormalizeYesNo("x"), "");
  EXPECT_EQ(NormalizeYesNo("yes"), "Y");
  // The letter follows the word typed, so "si" gives "S" even while the yes letter is "Y".
  EXPECT_EQ(NormalizeYesNo("si"), "S");
  EXPECT_EQ(NormalizeYesNo(""), "");
  EXPECT_EQ(BoolToInt64(true), 1);
  EXPECT_TRUE(IsNonZeroInt64(-1));
}

TEST(YesLetters, ItalianYesLetterAtStart) {
  EXPECT_EQ(gText.YesLetter, "S");
  EXPECT_FALSE(IsYes("y"));
  EXPECT_EQ(BoolToYesNo(true), "S");
}

TEST(Cleaning, TrimAndFilters) {
  EXPECT_EQ(TrimText("\t  x \r\n"), "x");
  EXPECT_EQ(TrimText(" \xE0 "), "\xE0");  // an accented letter is no blank
  // A lone "0" between blanks counts as zero, but a text of blanks alone does not.
  EXPECT_TRUE(IsEmptyOrZero(" 0 "));
  EXPECT_TRUE(IsEmptyOrZero(""));
  EXPECT_FALSE(IsEmptyOrZero("   "));
  EXPECT_TRUE(IsBlank(" \t"));
  EXPECT_TRUE(IsNotBlank(" \xE8"));
  // Blanks, tabs and control bytes are removed anywhere in the line, not only at its ends.
  EXPECT_EQ(CleanLine(" a\tb\x01 "), "ab");
  EXPECT_EQ(CleanLineB(" a\tb\x01 "), "ab");
  EXPECT_EQ(DropControlChars("Citt\xE0\x1F"), "Citt\xE0");
  // A run of blanks becomes one, including the trailing run.
  EXPECT_EQ(CollapseBlanks("a   b  c "), "a b c ");
  EXPECT_EQ(RemoveBlanks(" 1 234 "), "1234");
  EXPECT_EQ(RemoveDots("1.234.5"), "12345");
  EXPECT_EQ(KeepDigits("a1,2b3"), "123");
  EXPECT_EQ(KeepNumberChars("a1,2.b3"), "1,2.3");
  // Blanks, signs, commas and dots are kept along with the digits.
  EXPECT_EQ(KeepSignedNumberChars("-1 2+a,3.x"), "-1 2+,3.");
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_TRUE(HasDigit("a1"));
  // Blanks, signs, dots and commas are accepted anywhere, but the 'e' of an exponent is not.
  EXPECT_TRUE(IsNumberText("- 1.234,5+"));
  EXPECT_FALSE(IsNumberText("1e5"));
  EXPECT_EQ(ReplaceChar("a.b.c", '.', ','), "a,b,c");
}

TEST(Cleaning, ReplaceRepeatedly) {
  EXPECT_EQ(ReplaceRepeatedly("aaa", "a", "b"), "bbb");
  EXPECT_EQ(ReplaceRepeatedly("aaa", "a", "aa"), "aaaa");
  EXPECT_EQ(ReplaceRepeatedly("aaa", "a", "a"), "aaa");
  // Runs of three blanks need more than one replacement to shrink to one. The long case shows the
  // work stopping after 30001 replacements.
  EXPECT_EQ(ReplaceRepeatedly("a  b   c", "  ", " "), "a b c");
  EXPECT_EQ(ReplaceRepeatedly("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceRepeatedly(std::string(40000, 'a'), "a", "b"),
            std::string(30001, 'b') + std::string(9999, 'a'));
}

TEST(Case, TitleCases) {
  // Inside a name, linking words such as "del", "e" and "di" stay lower case, while "Della" and a
  // leading "Del" are capitalised. Letters after '/', '_', '-' and '.' also start upper case, and
  // the accented capital is lowered like any letter.
  EXPECT_EQ(TitleCaseItalian("VIA DEL CORSO 5/A"), "Via del Corso 5/A");
  EXPECT_EQ(TitleCaseItalian("a"), "A");
  EXPECT_EQ(TitleCaseItalian(""), "");
  EXPECT_EQ(TitleCaseItalian("DEL MONTE E DELLA VALLE DI SOTTO"), "Del Monte e Della Valle di Sotto");
  EXPECT_EQ(TitleCaseItalian("pezzo_uno-due.tre"), "Pezzo_Uno-Due.Tre");
  EXPECT_EQ(TitleCaseItalian("PIAZZA DELLA CITT\xC0"), "Piazza Della Citt\xE0");
  // The folder and the extension are dropped before title-casing.
  EXPECT_EQ(TitleCaseFileBase("/tmp/PIANO DI TAGLIO.pdt"), "Piano di Taglio");
  EXPECT_EQ(TitleCaseFileBase(""), "");
  EXPECT_EQ(TitleCaseKeepRoman("CASA III A"), "Casa III A");
  // Words that are Roman numerals are upper-cased, while other words are title-cased.
  EXPECT_EQ(TitleCaseKeepRoman("papa giovanni xxiii, 2"), "Papa Giovanni XXIII, 2");
  EXPECT_TRUE(IsRomanNumeral(""));
  EXPECT_TRUE(IsRomanNumeral("XIV"));
  EXPECT_FALSE(IsRomanNumeral("XL"));
  // Every letter after the first is lowered.
  EXPECT_EQ(CapitalizeFirst("CITT\xC0 ALTA"), "Citt\xE0 alta");
  EXPECT_EQ(UpperTrim(" citt\xE0 "), "CITT\xC0");
}

// Lengths, cuts and paddings count characters: "Città" is five long.
TEST(WordsAndPadding, AccentedLettersCountAsOneCharacter) {
  const std::string citta = "Città"_cp;
  ASSERT_EQ(citta.size(), 5u);
  EXPECT_EQ(AlignLeft(citta, 7), citta + "  ");
  EXPECT_EQ(AlignLeft(" " + citta + " ", 3), "Cit");
  EXPECT_EQ(AlignRight(citta, 7), "  " + citta);
  EXPECT_EQ(AlignRight(citta, 4), "Citt");
  EXPECT_EQ(AlignCenter(citta, 8), " " + citta + "  ");
  // The cut falls at the last blank that fits and adds " ...". The blank is kept, so "Città " plus
  // "..." fills the 8 characters of the limit plus the marker.
  EXPECT_EQ(Ellipsize("Città di Castello"_cp, 8), "Città ..."_cp);
  std::string text = "Città di Castello"_cp;
  // TakeLine returns text up to and including the last blank within the width, and the rest loses
  // that blank.
  EXPECT_EQ(TakeLine(text, 7), "Città "_cp);
  EXPECT_EQ(text, "di Castello");
  EXPECT_EQ(InterleaveSep(citta, "|"), "C|i|t|t|\xE0|");
  EXPECT_EQ(GetFirstWord(" Città alta "_cp), citta);
}

TEST(WordsAndPadding, EdgeCases) {
  std::string text = "the quick fox";
  EXPECT_EQ(TakeLine(text, 7), "the ");
  EXPECT_EQ(text, "quick fox");
  EXPECT_EQ(TakeLine(text, 20), "quick fox");
  EXPECT_EQ(text, "");
  text = "abcdefgh";
  // A word longer than the width is cut at the width.
  EXPECT_EQ(TakeLine(text, 3), "abc");
  EXPECT_EQ(text, "defgh");

  EXPECT_EQ(Ellipsize("hello world", 8), "hello ...");
  // Without any blank, the cut falls at the limit, and "..." follows with no blank.
  EXPECT_EQ(Ellipsize("abcdefghij", 4), "abcd...");
  // A text within the limit is only trimmed.
  EXPECT_EQ(Ellipsize(" short ", 8), "short");
  EXPECT_EQ(Ellipsize("x", 0), "");

  EXPECT_EQ(AlignCenter("ab", 5), " ab  ");
  EXPECT_EQ(AlignLeft("ab", 300).size(), 254u);  // at most 252 blanks
  EXPECT_EQ(AlignRight("ab", 300).size(), 254u);
  EXPECT_EQ(RepeatBlanks(3), "   ");
  EXPECT_EQ(RepeatBlanks(-1), "");

  EXPECT_EQ(GetFirstWord("  one two  "), "one");
  EXPECT_EQ(GetAfterFirstWord("  one two  three "), "two  three");
  EXPECT_EQ(GetAfterFirstWord("one"), "");

  text = " aaa bbb ccc ";
  // The trimmed text is split at a blank: the part after it comes back, and the part before stays.
  // With no blank nothing moves.
  EXPECT_EQ(SplitAtMiddleBlank(text), "ccc");
  EXPECT_EQ(text, "aaa bbb");
  text = "abcdef";
  EXPECT_EQ(SplitAtMiddleBlank(text), "");
  EXPECT_EQ(text, "abcdef");

  EXPECT_EQ(JoinWithBlank("a", ""), "a");
  EXPECT_EQ(JoinWithBlank("", "b"), "b");
  EXPECT_EQ(JoinWithBlank("a", "b"), "a b");
  EXPECT_EQ(JoinWithSep("a", " - ", "b"), "a - b");
  // A blank second part drops the separator but is still appended, giving "a ".
  EXPECT_EQ(JoinWithSep("a", " - ", " "), "a ");
  EXPECT_EQ(DefaultIfBlank(" ", "x"), "x");
  EXPECT_EQ(PrefixIfNotBlank("n. ", "5"), "n. 5");
  // A blank text gives an empty result, without the prefix.
  EXPECT_EQ(PrefixIfNotBlank("n. ", " "), "");
  EXPECT_EQ(SuffixIfNotBlank("5", " pz"), "5 pz");
  EXPECT_EQ(SuffixIfNotBlank("", " pz"), "");
  EXPECT_EQ(PickText("a", "b", false), "b");
  EXPECT_EQ(PickInt(1, 2, true), 1);
}

TEST(NumbersAndColours, Clamps) {
  EXPECT_EQ(ClampInt64(5, 10, 20), 10);
  EXPECT_EQ(ClampInt64(25, 10, 20), 20);
  // When the low bound exceeds the high bound, the low bound wins.
  EXPECT_EQ(ClampInt64(15, 20, 10), 20);
  EXPECT_EQ(ClampInt64(15, 10, 20), 15);
  EXPECT_DOUBLE_EQ(ClampFloat(0.5, 1, 2), 1);
  EXPECT_DOUBLE_EQ(ClampFloat(1.5, 1, 2), 1.5);
  EXPECT_EQ(ClampIndex(0, 0), 0);
  // A negative index is kept as it is, and one past the end drops to count − 1.
  EXPECT_EQ(ClampIndex(-3, 5), -3);
  EXPECT_EQ(ClampIndex(7, 5), 4);
  EXPECT_EQ(MaxInt64(3, -4), 3);
  EXPECT_EQ(MaxInt64C(-3, -4), -3);
  EXPECT_DOUBLE_EQ(MaxFloat(1.5, 2.5), 2.5);
  // The three cases fit first + (second − third) / 2, truncated and raised to 1 when below. For
  // example, 10 + (100 − 50) / 2 = 35, and 0 + (5 − 100) / 2 = −47 is raised to 1.
  EXPECT_EQ(CenterOffset(10, 100, 50), 35);
  EXPECT_EQ(CenterOffset(0, 5, 100), 1);
  EXPECT_EQ(CenterOffset(10, 0, 5), 8);  // -5 div 2 truncates to -2
}

TEST(NumbersAndColours, ColourBytes) {
  // Red sits in the low byte, green in the next byte (× 256) and blue in the third (× 65536).
  EXPECT_EQ(MakeColour(250, 10, 128), 250 + 10 * 256 + 128 * 65536);
  // The amount is added to each byte and held within 0 to 255, so 250 + 10 stops at 255 and 5 − 10
  // stops at 0.
  EXPECT_EQ(AdjustColour(MakeColour(250, 10, 128), 10), MakeColour(255, 20, 138));
  EXPECT_EQ(AdjustColour(MakeColour(5, 200, 0), -10), MakeColour(0, 190, 0));
  // A negative colour is negated before the adjustment.
  EXPECT_EQ(AdjustColour(-MakeColour(1, 2, 3), 1), MakeColour(2, 3, 4));
}

TEST(TagsAndSorting, BracketTags) {
  // The tag name is matched in any letter case. The number after it reads a dot as a thousands
  // separator ("1.500" gives 1500), and a missing tag or missing digits give 0.
  EXPECT_EQ(GetBracketTagInt("QT", "nota [qt12] fine"), 12);
  EXPECT_EQ(GetBracketTagInt("QT", "nota [qt] fine"), 0);
  EXPECT_EQ(GetBracketTagInt("QT", "nota"), 0);
  EXPECT_EQ(GetBracketTagInt("QT", "[QT1.500]"), 1500);
  int start = 0, end = 0;
  // Positions are 1-based: '[' is at 3 and ']' at 8 in "ab[Qt12]". A tag without digits, or
  // without its closing ']', is not found.
  EXPECT_TRUE(FindBracketTag(start, end, "QT", "ab[Qt12]"));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 8);
  EXPECT_TRUE(FindBracketTag(start, end, "QT", "[QT1]"));
  EXPECT_FALSE(FindBracketTag(start, end, "QT", "[QT]"));
  EXPECT_FALSE(FindBracketTag(start, end, "QT", "[QT12"));
}

TEST(TagsAndSorting, CellComparison) {
  // The first argument compares numbers, so "9" comes before "10"; without it, "10" comes before
  // "9" as text. The second argument false reverses the order.
  EXPECT_TRUE(IsCellTextBefore(true, true, "9", "10"));
  EXPECT_FALSE(IsCellTextBefore(false, true, "9", "10"));
  EXPECT_TRUE(IsCellTextBefore(false, true, "10", "9"));
  EXPECT_TRUE(IsCellTextBefore(true, false, "10", "9"));
  // Numbers read a dot as a thousands separator and a comma as the decimal mark, so 1234.5 comes
  // before 1300.
  EXPECT_TRUE(IsCellTextBefore(true, true, "1.234,5", "1.300"));
  // Not both numbers: compared as texts.
  EXPECT_TRUE(IsCellTextBefore(true, true, "10", "9a"));
  // Texts compare without regard to letter case: "ABC" is not before "abc", and a prefix comes
  // first in ascending order.
  EXPECT_TRUE(IsCellTextBefore(false, true, "abc", "ABD"));
  EXPECT_FALSE(IsCellTextBefore(false, true, "ABC", "abc"));
  EXPECT_TRUE(IsCellTextBefore(false, true, "AB", "abc"));  // a prefix first
  EXPECT_FALSE(IsCellTextBefore(false, false, "AB", "abc"));
  EXPECT_TRUE(IsCellTextBefore(false, false, "abc", "AB"));
  // By character code: the accented letter after the plain one, and "Ÿ"
  // (byte 0x9F, U+0178) after "À" (byte 0xC0, U+00C0).
  EXPECT_TRUE(IsCellTextBefore(false, true, "CITTA", "città"_cp));
  EXPECT_TRUE(IsCellTextBefore(false, true, "À"_cp, "Ÿ"_cp));
  EXPECT_FALSE(IsCellTextBefore(false, true, "Ÿ"_cp, "À"_cp));
}

}  // namespace
}  // namespace talvem
