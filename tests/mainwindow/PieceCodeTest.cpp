/*
 * Tests the codes written after '#' in a piece reference. DecodeEdgeBanding and DecodeCutEnds set
 * the side and end flags of gScegliBordo and report a bad code as one message. The encode
 * functions rebuild the reference from those flags, not from the code in the text, so each test
 * sets or decodes the flags before it encodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "mainwindow/TgScegliBordo.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// The four flags as text, in the order L1 H1 L2 H2, capital for the first side and small for the
// second. For example, L1 and H2 on gives "L--h".
std::string Sides() {
  const auto& s = gScegliBordo;
  return std::string(s.L1 ? "L" : "-") + (s.H1 ? "H" : "-") + (s.L2 ? "l" : "-") + (s.H2 ? "h" : "-");
}

// Texts of the message dialogs the scripted UI recorded since it was last cleared.
std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

TEST(EdgeBandingCode, DecodesNormalisesAndEncodesBack) {
  test::TempFolder tmp;
  gFolders.DataFolder = tmp.Path();
  struct Case {
    std::string reference;
    std::string sides;      // L1 H1 L2 H2 after decoding
    std::string error;      // the code reported, empty for none
    std::string reencoded;  // confirmed without changes
  };
  // The reencoded column shows the normalised code: "#HLH" decodes to LH-h and encodes back as
  // "#LHh". All four sides drop the code, and no side writes "#N".
  const std::vector<Case> cases = {
      {"Anta 3", "LHlh", "", "Anta 3"},  // no code: every side
      {"Anta 3 #N", "----", "", "Anta 3 #N"},
      {"Anta 3 #n", "----", "", "Anta 3 #N"},
      {"Anta #HH", "-H-h", "", "Anta #Hh"},  // a letter twice is both sides of the pair
      {"Anta #LL", "L-l-", "", "Anta #Ll"},
      {"Anta #LLHH", "LHlh", "", "Anta"},
      {"Anta #HLH", "LH-h", "", "Anta #LHh"},
      {"Anta #LHL", "LHl-", "", "Anta #LHl"},
      {"Anta #LHLH", "LHlh", "", "Anta"},  // four letters: LHlh after the rules
      {"Anta #hL", "L--h", "", "Anta #Lh"},
      {"Anta #HHH", "-H-h", "HHH", "Anta #Hh"},  // a third H side
      {"Anta #LHLHL", "----", "LHLHL", "Anta #N"},  // five letters
      {"Anta #LX", "L---", "LX", "Anta #L"},
      {"Anta #Lh rosso", "L--h", "", "Anta  rosso #Lh"},  // the code word goes wherever it stands
  };
  for (const Case& c : cases) {
    // Cleared so that the messages counted below belong to this case alone.
    ui::Scripted().Clear();
    DecodeEdgeBanding(c.reference);
    EXPECT_EQ(Sides(), c.sides) << c.reference;
    if (c.error.empty()) {
      EXPECT_TRUE(Errors().empty()) << c.reference;
    } else {
      ASSERT_EQ(Errors().size(), 1u) << c.reference;
      EXPECT_EQ(Errors()[0], "ERRORE: Nella decodifica della bordatura #" + c.error);
    }
    // The original reference is passed in, but the code written comes from the flags the decoding
    // just set.
    EXPECT_EQ(EncodeEdgeBanding(c.reference), c.reencoded) << c.reference;
  }
}

// The flags are set directly, with no decoding, so "#Lh" in the text has no effect: no side on
// writes "#N".
TEST(EdgeBandingCode, AllSidesDropTheCodeAndNoSideWritesN) {
  SetAllEdgeSides(false);
  EXPECT_EQ(EncodeEdgeBanding("Anta 3 #Lh"), "Anta 3 #N");
  gScegliBordo.L1 = true;
  EXPECT_EQ(EncodeEdgeBanding("Anta 3 #N"), "Anta 3 #L");
  SetAllEdgeSides(true);
  EXPECT_EQ(EncodeEdgeBanding("Anta 3 #N"), "Anta 3");
}

// S and D stand for the left and right cut ends.
TEST(CutCode, DecodesAndEncodesTheEnds) {
  test::TempFolder tmp;
  gFolders.DataFolder = tmp.Path();
  DecodeCutEnds("Profilo 7 #SD");
  EXPECT_TRUE(gScegliBordo.CutLeft);
  EXPECT_TRUE(gScegliBordo.CutRight);
  gScegliBordo.CutLeft = gScegliBordo.CutRight = false;
  EXPECT_EQ(EncodeCutCode("Profilo 7 #SD"), "Profilo 7");
  gScegliBordo.CutLeft = true;
  EXPECT_EQ(EncodeCutCode("Profilo 7"), "Profilo 7 #S");
  gScegliBordo.CutLeft = false;
  gScegliBordo.CutRight = true;
  // A code in the middle is removed where it stood, leaving two spaces, and the new code is
  // appended at the end.
  EXPECT_EQ(EncodeCutCode("Profilo #S 7"), "Profilo  7 #D");

  // The scripted UI is not cleared first, so a count of one also shows that the calls above
  // reported nothing.
  DecodeCutEnds("Profilo 7 #SX");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "ERRORE: Nella decodifica dei Tagli #SX");

  // With no code, the text comes back unchanged, spaces included. With a code, the code is removed
  // and the ends are trimmed.
  EXPECT_EQ(StripCutCode(" Profilo 7 "), " Profilo 7 ");  // no code: unchanged
  EXPECT_EQ(StripCutCode(" Profilo 7 #D "), "Profilo 7");
}

}  // namespace
}  // namespace talvem
