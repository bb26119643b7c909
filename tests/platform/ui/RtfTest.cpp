/*
 * Exercises the RTF reader and writer. RtfToDocument turns RTF text into a QTextDocument, carrying
 * character styles, fonts, colours, block alignment, code-page and Unicode escapes. It skips
 * groups it does not show and reads broken or non-RTF input without stopping. DocumentToRtf writes
 * pure 7-bit output that reads back with the same text and formats, and SaveRtfFile and
 * LoadRtfFile carry this through a file. The helpers read back the character format at a text
 * position and the text with or without Qt's plain-text mapping.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "platform/qt/Rtf.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// The format of the character at a position of the plain text.
QTextCharFormat FormatAt(const QTextDocument& doc, int position) {
  // The cursor reports the format of the character before it, hence position + 1.
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  c.setPosition(position + 1);
  return c.charFormat();
}

QString Text(const std::string& rtf) {
  QTextDocument doc;
  RtfToDocument(rtf, doc);
  return doc.toPlainText();
}

// Without the plain-text mapping of no-break spaces and line separators.
QString RawText(const std::string& rtf) {
  QTextDocument doc;
  RtfToDocument(rtf, doc);
  return doc.toRawText();
}

TEST(Rtf, ReadsTextStylesFontsAndColours) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern Courier New;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      "\\pard\\fs20 Normale {\\b grassetto} {\\i corsivo}\\par\r\n"
      "{\\ul sotto}\\ulnone  {\\f1\\fs32\\cf2 blu}\\tab fine\\par\r\n"
      "\\qc centrato}";
  QTextDocument doc;
  RtfToDocument(rtf, doc);
  // \par becomes a newline, \tab a tab, and the group braces leave no text behind.
  EXPECT_EQ(doc.toPlainText(), QString("Normale grassetto corsivo\nsotto blu\tfine\ncentrato"));

  const QTextCharFormat normal = FormatAt(doc, 0);
  EXPECT_EQ(normal.fontWeight(), QFont::Normal);
  // \fs counts half-points, so \fs20 gives 10 pt and \fs32 gives 16 pt.
  EXPECT_DOUBLE_EQ(normal.fontPointSize(), 10.0);
  // \deff0 makes font 0 of the table, Arial, the default.
  EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_FALSE(normal.hasProperty(QTextFormat::ForegroundBrush));
  // Positions in "Normale grassetto corsivo\nsotto blu\tfine": "grassetto" starts at 8, "corsivo"
  // at 18, "sotto" at 26, "blu" at 32 and "fine" at 36.
  EXPECT_EQ(FormatAt(doc, 8).fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatAt(doc, 18).fontItalic());
  EXPECT_FALSE(FormatAt(doc, 18).fontWeight() == QFont::Bold);
  EXPECT_TRUE(FormatAt(doc, 26).fontUnderline());
  const QTextCharFormat blue = FormatAt(doc, 32);
  // \cf2 indexes the colour table, whose entry 0 is empty, so index 2 gives (0, 0, 128).
  EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 128));
  EXPECT_EQ(blue.fontFamilies().toStringList(), QStringList{"Courier New"});
  EXPECT_DOUBLE_EQ(blue.fontPointSize(), 16.0);
  EXPECT_FALSE(FormatAt(doc, 36).hasProperty(QTextFormat::ForegroundBrush));  // the group ended

  // \qc comes after the second \par, so it applies to the third block. The first block is
  // left-aligned after \pard.
  EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(Rtf, CharactersByCodeAndEscapes) {
  // Each \'hh byte is read as Windows-1252, in either letter case: e0 gives à, 80 gives €, E8
  // gives è.
  EXPECT_EQ(Text("{\\rtf1 Citt\\'e0 \\'80 \\'E8}"), QString::fromUtf8("Città € è"));
  // \uN stands for one character and its stand-in is skipped (\ucN sets how many).
  // A negative N counts from 65536.
  EXPECT_EQ(Text("{\\rtf1 a\\u937?b \\uc2\\u-3937xyc \\uc0\\u8364 d}"),
            QString::fromUtf8("aΩb ") + QChar(0xF09F) + QString::fromUtf8("c €d"));
  // Escaped braces and backslash stay literal, \~ becomes U+00A0 and \line becomes U+2028.
  EXPECT_EQ(RawText("{\\rtf1 \\{x\\}\\\\ a\\~b\\line c}"), QString::fromUtf8("{x}\\ a\u00A0b\u2028c"));
  EXPECT_EQ(Text("{\\rtf1 \\ldblquote x\\rdblquote\\emdash y}"), QString::fromUtf8("“x”—y"));
}

TEST(Rtf, UnknownGroupsAreSkipped) {
  const std::string rtf =
      "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titolo}{\\author Io}}"
      "{\\*\\generator Riched20;}{\\*\\qualcosa {annidato} testo}{\\pict\\pngblip 89504e47}"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt collegamento}}"
      "\\lang1040\\viewkind4 visibile {\\sconosciuto dentro}\\par}";
  // Only the field result and text in groups without \* remain. The field's result runs straight
  // into "visibile" because no text lies between them.
  EXPECT_EQ(Text(rtf), QString("collegamentovisibile dentro\n"));
}

TEST(Rtf, AnyInputOpens) {
  // Not RTF: plain text, Windows-1252 or UTF-8.
  EXPECT_EQ(Text("Citt\xE0\r\nriga due"), QString::fromUtf8("Città\nriga due"));
  EXPECT_EQ(Text("Citt\xC3\xA0"), QString::fromUtf8("Città"));
  EXPECT_EQ(Text(""), QString());
  // Broken RTF never stops the reader.
  const std::string broken[] = {
      "{\\rtf1 senza fine",
      "{\\rtf1 }}}} dopo}",
      "{\\rtf1 \\'zz \\'4",
      "{\\rtf1 \\u",
      "{\\rtf1 \\bin999999 x}",
      "{\\rtf1 \\fs-5 \\fs99999999999999 \\cf99 \\f77 testo}",
      "{\\rtf1 \\" + std::string(100, 'a') + " x}",
      "{\\rtf1 " + std::string(200000, '{') + "profondo" + std::string(200000, '}') + " dopo}",
  };
  // This loop only requires every broken input to return. The last input nests 200000 groups.
  for (const std::string& b : broken) {
    SCOPED_TRACE(b.substr(0, 40));
    QTextDocument doc;
    RtfToDocument(b, doc);
  }
  EXPECT_EQ(Text("{\\rtf1 senza fine"), QString("senza fine"));
  // Surplus closing braces are ignored, and the text after them is still read.
  EXPECT_EQ(Text("{\\rtf1 }}}} dopo}"), QString(" dopo"));
  // Out-of-range sizes and unknown colour or font indexes change nothing visible.
  EXPECT_EQ(Text("{\\rtf1 \\fs-5 \\fs99999999999999 \\cf99 \\f77 testo}"), QString("testo"));
  EXPECT_EQ(Text("{\\rtf1 " + std::string(200000, '{') + "profondo" + std::string(200000, '}') + " dopo}"),
            QString("profondo dopo"));
}

TEST(Rtf, WrittenDocumentReadsBackTheSame) {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat plain;
  plain.setFontFamilies(QStringList{"Arial"});
  plain.setFontPointSize(10);
  QTextCharFormat bold = plain;
  bold.setFontWeight(QFont::Bold);
  QTextCharFormat red = plain;
  red.setForeground(QColor(255, 0, 0));
  red.setFontItalic(true);
  red.setFontUnderline(true);
  // Positions: "forte" starts at 12 and "rosso" at 20, after "\tΩ ".
  c.insertText("Citt\u00E0 {x} \\ ", plain);
  c.insertText("forte", bold);
  c.insertText("\tΩ rosso", red);
  c.insertBlock();
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centred);
  c.insertText("seconda\u2028riga", plain);

  const std::string rtf = DocumentToRtf(doc);
  EXPECT_NE(rtf.find("Citt\\'e0"), std::string::npos);
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);
  EXPECT_NE(rtf.find("\\{x\\} \\\\"), std::string::npos);
  // Every written byte is below 0x80.
  for (unsigned char ch : rtf) EXPECT_LT(ch, 0x80);

  QTextDocument back;
  RtfToDocument(rtf, back);
  EXPECT_EQ(back.toPlainText(), doc.toPlainText());
  EXPECT_EQ(FormatAt(back, 0).fontWeight(), QFont::Normal);
  EXPECT_EQ(FormatAt(back, 12).fontWeight(), QFont::Bold);
  const QTextCharFormat r = FormatAt(back, 20);
  EXPECT_EQ(r.foreground().color(), QColor(255, 0, 0));
  EXPECT_TRUE(r.fontItalic());
  EXPECT_TRUE(r.fontUnderline());
  EXPECT_DOUBLE_EQ(r.fontPointSize(), 10.0);
  EXPECT_EQ(r.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(Rtf, FilesLoadAndSave) {
  test::TempFolder tmp;
  QTextDocument doc;
  doc.setPlainText("uno");
  ASSERT_TRUE(SaveRtfFile(tmp.File("a.rtf"), doc));
  QTextDocument back;
  ASSERT_TRUE(LoadRtfFile(tmp.File("a.rtf"), back));
  EXPECT_EQ(back.toPlainText(), QString("uno"));
  // A missing file returns false and leaves the document's earlier text in place.
  EXPECT_FALSE(LoadRtfFile(tmp.File("manca.rtf"), back));
  EXPECT_EQ(back.toPlainText(), QString("uno"));
}

}  // namespace
}  // namespace talvem
