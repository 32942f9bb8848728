// The setup supporter: its texts, the windows its first idle moment builds, their sizes, and the
// timer that shows the help window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/RichEdit.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/Messages.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SupportTexts.h"
#include "setupctrls/TextForm.h"
#include "setupctrls/TurnedDrawing.h"
#include "setupctrls/WindowFit.h"
#include "support/FakeDialogs.h"

namespace {

// A board image that records the start messages it gets.
class TStartProbe : public TBoardImage {
 public:
  // The counter is not owned here; StartWalk writes through the pointer, so the counter must still
  // exist whenever a start message reaches the probe.
  explicit TStartProbe(TComponent* owner, int* starts) : TBoardImage(owner), starts_(starts) {}

 protected:
  // Counts before handing the message on, so the base class's walk still runs and every delivery
  // is counted once.
  void StartWalk(TMessage& message) override {
    ++*starts_;
    TBoardImage::StartWalk(message);
  }

 private:
  int* starts_;
};

// The application's main window with a supporter on it, filled as a card page fills it.
class SetupSupporterTest : public ::testing::Test {
 protected:
  // Controls are registered before the form is built. The supporter is owned by main, so deleting
  // main destroys it too. MultiPort is turned on, so the help text carries the note paragraph that
  // HelpBoxShowsTheHelpText looks for.
  void SetUp() override {
    RegisterSetupCtrls();
    Application->CreateForm(main);
    main->SetName("Main");
    sup = new TSetupSupporter(main);
    sup->SetName("SetSup");
    sup->SetCompanyName("ARNIX");
    sup->SetCardNameA("VELA-S");
    sup->SetCardNameB("VELA/QX");
    sup->SetCallHow("weekdays at 555-0142");
    sup->SetMultiPort(true);
  }
  void TearDown() override {
    // A negative limit lifts the refusal that some tests set with 0, so it cannot carry over into
    // the next test.
    platform::SetTimerLimit(-1);
    // Some tests delete main themselves and set it to nullptr; deleting nullptr does nothing.
    delete main;
    // An empty event leaves no idle handler bound to a supporter that no longer exists.
    Application->SetOnIdle(TIdleEvent());
  }
  // The first idle moment, as the card page's creation handler arranges it.
  void FirstIdle() {
    // Binds ApplicationIdle to this supporter. Idle() then calls it at once, standing in for the
    // first idle moment that the card page's creation handler arranges.
    Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(sup));
    Application->Idle();
  }
  void Tick() {
    // A WM_TIMER with the supporter timer's id, sent straight to the timer's window, runs one tick
    // immediately instead of waiting for the real period.
    TMessage m{WM_TIMER, TSupporterTimer::kId, 0, 0};
    platform::SendMessageTo(sup->Timer().Window(), m);
  }
  // The state is read anew on every call. Tests compare Running, and Sets (how many times the
  // timer was armed), before and after an action.
  platform::TTimerInfo Timer() const { return platform::TimerInfo(sup->Timer().Window(), TSupporterTimer::kId); }

  // Stands in for message dialogs during the test; Texts() gives the shown texts in order and
  // Shown lists what appeared.
  dialog_testing::TDialogsInPlace dialogs;
  TForm* main = nullptr;
  TSetupSupporter* sup = nullptr;
};

TEST(SetupSupporter, PublishesItsPropertiesInDeclaredOrderWithTheirValuesAtCreation) {
  std::vector<std::string> names;
  const TClassInfo& info = TSetupSupporter::StaticClassInfo();
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  // These are the supporter's own properties in declaration order; inherited ones come earlier in
  // Properties().
  const std::vector<std::string> own{"CompanyName", "CardNameA",   "CardNameB",       "UseCardNameB",
                                     "CallHow",     "MultiPort",   "Channels",        "ChangeButtons",
                                     "bSeries",     "OnBeginCalib", "OnGetCardString", "OnGetCalibString",
                                     "OnStopButtonClick", "OnStartButtonClick"};
  // Guards the iterator subtraction on the next line.
  ASSERT_GE(names.size(), own.size());
  // Compares only the tail of the list: the last 14 names must equal own, in order.
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(own.size()), names.end()), own);
  // Defaults are stored as text, so booleans read "True" or "False" and Channels reads "8".
  for (auto [name, value] : {std::pair{"UseCardNameB", "False"}, {"MultiPort", "False"}, {"Channels", "8"},
                             {"ChangeButtons", "True"}, {"bSeries", "True"}})
    EXPECT_EQ(info.FindProperty(name)->Default, value) << name;

  // Without an owner nothing is built, but the timer's window already exists; it stays unarmed
  // until help is pending or calibration starts.
  TSetupSupporter s(nullptr);
  EXPECT_EQ(s.Channels(), 8);
  EXPECT_TRUE(s.ChangeButtons());
  EXPECT_TRUE(s.bSeries());
  EXPECT_FALSE(s.UseCardNameB());
  EXPECT_FALSE(s.MultiPort());
  EXPECT_FALSE(s.Calibrating());
  EXPECT_FALSE(s.HelpPending());
  EXPECT_EQ(s.HelpForm(), nullptr);
  EXPECT_EQ(s.TechForm(), nullptr);
  EXPECT_EQ(s.HeaderLabel(), nullptr);
  EXPECT_EQ(s.PCIForm(), nullptr);
  EXPECT_NE(s.Timer().Window(), nullptr);
  EXPECT_FALSE(platform::TimerInfo(s.Timer().Window(), TSupporterTimer::kId).Running);
}

// The help text's pieces, written out once more as the reader of the text sees them.
std::string ExpectedHelp(const std::string& company, const std::string& n, const std::string& s, bool multiPort,
                         bool lists) {
  // In the help text every \par is followed by a CRLF.
  const std::string crlf = "\r\n";
  // The title is company, a space, the card name, then s, which brings its own leading space. With
  // s = " Series" this gives "<company> <name> Series Settings Program"; with s empty, "<company>
  // <name> Settings Program".
  std::string t =
      std::string(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})") +
      R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})" +
      R"(\viewkind4\uc1\pard\f0\fs32\cf0)" + crlf + R"({\b )" + company + " " + n + s +
      R"( Settings Program}\par\par\fs24)" + crlf +
      "This program will help you configure the option jumpers and settings associated with this product. You "
      "should have the product in-hand when first using this program.\\par\\par" + crlf +
      "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par" + crlf +
      "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
      "features of the product family.\\par\\par" + crlf +
      "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
      "controlling the hardware device. Run this settings program again once the card is installed. "
      "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
      "{\\cf3 calibration circles}.\\par\\par" + crlf +
      "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
      "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
      "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par" + crlf;
  // The note paragraph is present only when multiPort is set.
  if (multiPort)
    t += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
         "for each port are handled identically; this program only shows the setup once, but you need to perform "
         "this setup for each group of options on your device.\\par\\par" + crlf;
  // The list paragraph is present only when lists is true, that is, when OnGetCardString is
  // assigned.
  if (lists)
    t += "To see a list of " + n + " cards installed, click \"Display " + n + " Cards Installed\" under the File "
         "menu.\\par\\par" + crlf;
  // The closing brace ends the outer group that {\rtf1 opened.
  return t + "}";
}

TEST(SetupSupporter, HelpTextIsThePiecesForEachSetting) {
  // MultiPort, UseCardNameB, bSeries, OnGetCardString assigned.
  for (auto [multiPort, useB, series, lists] :
       std::vector<std::tuple<bool, bool, bool, bool>>{{true, false, true, false}, {false, false, true, false},
                                                        {false, true, false, true}, {true, true, true, true}}) {
    // A fresh supporter for each case, so no setting carries over from the previous tuple.
    TSetupSupporter s(nullptr);
    s.SetCompanyName("ARNIX");
    s.SetCardNameA("VELA-S");
    s.SetCardNameB("VELA/QX");
    s.SetMultiPort(multiPort);
    s.SetUseCardNameB(useB);
    s.SetbSeries(series);
    // Only the fact that the handler is assigned matters here; its return value never enters the
    // help text.
    if (lists) s.SetOnGetCardString(TPCIEvent::FromFunction([](TObject*, int) { return std::string("card"); }));
    // useB chooses the second card name and series appends " Series"; multiPort and lists decide
    // the two optional paragraphs.
    EXPECT_EQ(HelpText(s), ExpectedHelp("ARNIX", useB ? "VELA/QX" : "VELA-S", series ? " Series" : "", multiPort,
                                        lists))
        << multiPort << useB << series << lists;
  }
}

TEST(SetupSupporter, NamesEnterTheHelpTextAsCharacters) {
  for (auto [name, rtf] : std::vector<std::pair<std::string, std::string>>{
           {"ARNIX", "ARNIX"},
           {"A{B}\\C", "A\\{B\\}\\\\C"},
           {"Caf\xC3\xA9", "Caf\\u233?"},                      // é
           {"\xE2\x82\xAC", "\\u8364?"},                        // euro sign
           {"\xEF\xBC\xA1", "\\u-223?"},                        // above 0x7FFF: a negative number
           {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},        // beyond 16 bits: two halves
           {"x\xC3", "x\\u195?"}}) {                            // a cut sequence stands for its byte
    EXPECT_EQ(RtfCharacters(name), rtf) << name;
  }
}

TEST(SetupSupporter, SupportTextIsThePieces) {
  TSetupSupporter s(nullptr);
  s.SetCompanyName("ARNIX");
  s.SetCallHow("weekdays at 555-0142");
  // The company name is inserted twice and CallHow once; the two paragraphs are separated by
  // "\r\n\r\n".
  EXPECT_EQ(SupportText(s),
            "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
            "the manual. However, some questions require personal assistance, and ARNIX stands ready to provide that "
            "help. You can call us weekdays at 555-0142 for any of your product questions.\r\n\r\nIn order to provide "
            "the best and fastest support possible, we ask that you be at your computer when you call, and have the "
            "ARNIX product manual and Quorvan CD at hand.");
}

TEST(SetupSupporter, HelpWindowScaleForScreenSizes) {
  struct Case {
    int screenWidth, screenHeight, width, expected;
  };
  // Each case gives a screen size, a base width and the scaled width. For 1024x768 the factor is
  // 1.28, so 305 * 1.28 = 390.4 gives 390. For 1920x1080 the factor is 2.4, so 138 * 2.4 = 331.2
  // gives 331. For 1200x900 the factor is 1.5, so 303 * 1.5 = 454.5 gives 454.
  for (Case c : std::vector<Case>{{1024, 768, 305, 390},
                                  {800, 600, 305, 305},
                                  {640, 480, 305, 305},
                                  {1920, 1080, 305, 732},
                                  {1920, 1080, 138, 331},
                                  {1200, 900, 305, 458},  // 457.5: halves go to the even one
                                  {1200, 900, 303, 454}}) {
    double f = HelpWindowScale(c.screenWidth, c.screenHeight);
    // RoundHalfEven sends exact halves to the even neighbour, so 457.5 becomes 458 and 454.5
    // becomes 454.
    EXPECT_EQ(RoundHalfEven(c.width * f), c.expected) << c.screenWidth << "x" << c.screenHeight << " " << c.width;
  }
  EXPECT_DOUBLE_EQ(HelpWindowScale(1024, 768), 1.28);
  EXPECT_DOUBLE_EQ(HelpWindowScale(320, 200), 1.0);
}

TEST(SetupSupporter, FittingMovesEveryChildAndMeasuresOnlyTheVisibleOnes) {
  TForm form(nullptr);
  auto child = [&](int l, int t, int w, int h, bool visible) {
    auto* c = new TButton(&form);
    c->SetParent(&form);
    c->SetBounds(l, t, w, h);
    c->SetVisible(visible);
    return c;
  };
  TButton* a = child(8, 8, 100, 50, true);
  TButton* b = child(40, 70, 30, 20, true);
  TButton* hidden = child(200, 300, 10, 10, false);
  // The smallest left and top among visible children is 8, so every child moves by -8, the hidden
  // one as well (200,300 becomes 192,292). The client size comes from visible children only: a's
  // right edge is 100 and b's bottom is 62 + 20 = 82. Counting the hidden child would give 202 x
  // 302.
  FitToControls(form);
  EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, 100, 50));
  EXPECT_EQ(b->BoundsRect(), Bounds(32, 62, 30, 20));
  EXPECT_EQ(hidden->BoundsRect(), Bounds(192, 292, 10, 10));
  EXPECT_EQ(form.ClientWidth(), 100);
  EXPECT_EQ(form.ClientHeight(), 82);
}

TEST_F(SetupSupporterTest, FirstIdleUnhooksItselfAndBuildsTheHeaderAndWindowsOnce) {
  FirstIdle();
  // The handler clears the application's OnIdle itself during its first call.
  EXPECT_FALSE(Application->OnIdle());
  TLabel* header = sup->HeaderLabel();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Name(), "HeaderLabel");
  EXPECT_EQ(header->Owner(), main);
  EXPECT_EQ(header->Parent(), main);
  EXPECT_EQ(header->Caption(), "VELA-S Series Settings Program");
  EXPECT_EQ(header->Align(), TAlign::alTop);
  EXPECT_EQ(header->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(header->Left(), 0);
  EXPECT_EQ(header->Top(), 0);
  // alTop stretches the label across the client area, so its width follows the form rather than
  // the caption.
  EXPECT_EQ(header->Width(), main->ClientWidth()) << "an aligned label keeps its width when its text changes";
  EXPECT_EQ(header->Font().Name, "Tahoma");
  EXPECT_EQ(header->Font().Size(), 18);
  EXPECT_EQ(header->Font().Style, TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(header->Font().Color, clBlack);

  THelpForm* help = sup->HelpForm();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Name(), "HelpForm");
  EXPECT_EQ(help->Owner(), main);
  EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
  EXPECT_EQ(help->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(help->Position(), TPosition::poMainFormCenter);
  // The help form is built hidden; only a timer tick shows it.
  EXPECT_FALSE(help->Visible()) << "the first tick shows it";
  ASSERT_NE(help->HelpLabel, nullptr);
  EXPECT_EQ(help->HelpLabel->Caption(), "How to use this program");
  EXPECT_EQ(help->HelpLabel->Font().Name, "Verdana");
  EXPECT_EQ(help->HelpLabel->Font().Size(), 12);
  EXPECT_EQ(help->HelpLabel->Font().Style, TFontStyles{TFontStyle::fsBold});

  TTextForm* tech = sup->TechForm();
  ASSERT_NE(tech, nullptr);
  EXPECT_EQ(tech->Name(), "TechForm");
  EXPECT_EQ(tech->Owner(), main);
  EXPECT_EQ(tech->Caption(), "Technical Support");
  EXPECT_EQ(tech->FormStyle(), TFormStyle::fsStayOnTop);
  ASSERT_NE(tech->Memo, nullptr);
  EXPECT_TRUE(tech->Memo->ReadOnly());
  EXPECT_EQ(tech->Memo->ScrollBars(), TScrollStyle::ssVertical);
  // The lines list adds one trailing CRLF. SupportText's "\r\n\r\n" splits it into three lines.
  EXPECT_EQ(tech->Memo->Lines().Text(), SupportText(*sup) + "\r\n");
  EXPECT_EQ(tech->Memo->Lines().Count(), 3) << "a paragraph, an empty line and a paragraph";
  ASSERT_NE(tech->CloseButton, nullptr);
  EXPECT_EQ(tech->CloseButton->Caption(), "Close");
  EXPECT_TRUE(tech->CloseButton->Cancel());
  EXPECT_EQ(tech->CloseButton->TabOrder(), 0);

  // After the first idle, help is pending and the timer is armed to show it.
  EXPECT_TRUE(sup->HelpPending());
  EXPECT_TRUE(Timer().Running);

  // The hook is gone: a later idle moment builds nothing more.
  int components = main->ComponentCount();
  // With the hook removed, this call reaches no handler, so the component count cannot change.
  Application->Idle();
  EXPECT_EQ(main->ComponentCount(), components);
}

// The run that is exactly the text, else the first that holds it, or none.
std::optional<TRtfRun> RunWith(const TRtfDocument& document, const std::string& text) {
  // Formatting splits text into runs, so a phrase may sit inside a longer run. An exact match
  // returns at once; otherwise the first run that contains the text is kept and returned after the
  // whole scan, or nullopt if none does.
  std::optional<TRtfRun> holding;
  for (std::size_t i = 0; i < document.ParagraphCount(); ++i) {
    const TRtfParagraph p = document.Paragraph(i);
    for (std::size_t r = 0; r < p.RunCount(); ++r) {
      const TRtfRun run = p.Run(r);
      if (run.Text == text) return run;
      if (!holding && run.Text.find(text) != std::string::npos) holding.emplace(run);
    }
  }
  return holding;
}

TEST_F(SetupSupporterTest, HelpBoxShowsTheHelpTextInItsSizesAndColours) {
  FirstIdle();
  TRichEdit* rich = sup->HelpForm()->HelpRich;
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->Name(), "HelpRich");
  EXPECT_EQ(rich->Parent(), sup->HelpForm());
  EXPECT_TRUE(rich->ReadOnly());
  EXPECT_EQ(rich->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(rich->Color(), RGB(221, 221, 221));
  EXPECT_EQ(rich->Anchors(),
            (TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom}));

  // These match the colour table's entries cf0 to cf3 in the RTF: body, setup, features and
  // calibration.
  const TColor body = RGB(64, 64, 64), setup = RGB(255, 255, 64), features = RGB(64, 64, 255),
               calibration = RGB(255, 64, 64);
  struct Expect {
    const char* text;
    bool bold;
    int halfPoints;
    TColor color;
  };
  // halfPoints mirrors the RTF's \fs values: \fs32 is 16 points and \fs24 is 12.
  for (Expect e : std::vector<Expect>{{"ARNIX VELA-S Series Settings Program", true, 32, body},
                                      {"This program will help you", false, 24, body},
                                      {"Yellow circles", true, 24, setup},
                                      {"Blue circles", true, 24, features},
                                      {"Red circles", true, 24, calibration},
                                      {"setup circles", false, 24, setup},
                                      {"calibration circles", false, 24, calibration},
                                      {"features", false, 24, features},
                                      {"Note:", true, 32, body},
                                      {"option group "
                                       "\xE2\x80\x94 the configuration", false, 24, body}}) {
    const std::string text = e.text;
    const std::optional<TRtfRun> run = RunWith(rich->Document(), text);
    ASSERT_TRUE(run) << text;
    EXPECT_EQ(run->Format.Bold, e.bold) << text;
    EXPECT_EQ(run->Format.HalfPoints, e.halfPoints) << text;
    EXPECT_EQ(run->Format.Color, e.color) << text;
    EXPECT_EQ(rich->Document().FontName(run->Format), "Verdana") << text;
  }
  // The fixture assigns no OnGetCardString, so the list paragraph must be absent.
  EXPECT_FALSE(RunWith(rich->Document(), "To see a list of"));
}

TEST_F(SetupSupporterTest, InADesignerTheFirstIdleBuildsNothing) {
  // In a designer the hook still unhooks itself, but it builds no components, leaves help
  // unpending and does not arm the timer.
  sup->SetDesigning(true);
  int components = main->ComponentCount();
  FirstIdle();
  EXPECT_FALSE(Application->OnIdle());
  EXPECT_EQ(main->ComponentCount(), components);
  EXPECT_EQ(sup->HelpForm(), nullptr);
  EXPECT_FALSE(sup->HelpPending());
  EXPECT_FALSE(Timer().Running);
}

TEST_F(SetupSupporterTest, HeaderCaptionFollowsTheCardNameAndSeries) {
  sup->SetUseCardNameB(true);
  sup->SetbSeries(false);
  FirstIdle();
  // The second name is used and the series suffix is dropped.
  EXPECT_EQ(sup->HeaderLabel()->Caption(), "VELA/QX Settings Program");
}

TEST_F(SetupSupporterTest, WindowSizesBeforeScaling) {
  // With a factor of 1.0, the sizes below are the unscaled design sizes.
  ASSERT_DOUBLE_EQ(HelpWindowScale(Screen->Width(), Screen->Height()), 1.0) << "the headless screen is small";
  FirstIdle();
  THelpForm* help = sup->HelpForm();
  EXPECT_EQ(help->ClientWidth(), 305);
  EXPECT_EQ(help->ClientHeight(), 138);
  // Centred across: (305 - 173) / 2 = 66. Bottom edge 105 + 25 = 130, 8 above the client's 138.
  EXPECT_EQ(help->StartButton->BoundsRect(), Bounds(66, 105, 173, 25));
  EXPECT_EQ(help->StartButton->Anchors(), TAnchors{TAnchorKind::akBottom});
  EXPECT_EQ(help->HelpLabel->Width(), 305);
  EXPECT_EQ(help->HelpRich->BoundsRect(), Bounds(0, 24, 305, 73));

  TTextForm* tech = sup->TechForm();
  EXPECT_EQ(tech->ClientWidth(), 305);
  EXPECT_EQ(tech->ClientHeight(), 122);
  EXPECT_EQ(tech->Memo->BoundsRect(), Bounds(0, 0, 305, 89));
  // Centred: (305 - 73) / 2 = 116. The memo ends at 89, leaving 8 pixels above the button at 97.
  EXPECT_EQ(tech->CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));

  // Growing the window keeps the buttons at their distance from the bottom, centred across.
  tech->SetClientWidth(405);
  tech->SetClientHeight(222);
  EXPECT_EQ(tech->Memo->BoundsRect(), Bounds(0, 0, 405, 189));
  // (405 - 73) / 2 = 166. The extra 100 of height moves the button from 97 to 197 and stretches
  // the memo from 89 to 189.
  EXPECT_EQ(tech->CloseButton->BoundsRect(), Bounds(166, 197, 73, 25));
}

TEST_F(SetupSupporterTest, FirstTickShowsTheHelpWindowAndStopsTheTimer) {
  FirstIdle();
  // Uses the real timer: up to 200 waits of 10 ms for the tick to show the form.
  for (int i = 0; i < 200 && !sup->HelpForm()->Visible(); ++i) QTest::qWait(10);
  EXPECT_TRUE(sup->HelpForm()->Visible());
  EXPECT_TRUE(sup->HelpForm()->Active());
  EXPECT_FALSE(sup->HelpPending());
  EXPECT_FALSE(Timer().Running);
  // No dialog appeared, so the tick raised no error.
  EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(SetupSupporterTest, CalibratingAndOnBeginCalibReArmTheTimer) {
  sup->SetCalibrating(true);
  EXPECT_TRUE(Timer().Running);
  // SetCalibrating(true) armed the timer once; Sets is the baseline for the checks that follow.
  unsigned sets = Timer().Sets;
  sup->SetCalibrating(true);
  EXPECT_EQ(Timer().Sets, sets) << "writing the current value does not re-arm";
  sup->SetOnBeginCalib(TNotifyEvent::FromFunction([](TObject*) {}));
  EXPECT_EQ(Timer().Sets, sets + 1) << "assigning the handler restarts the period";
  EXPECT_TRUE(Timer().Running);
  // Gives the tick's calibration pass a handler to call. It reports no failure and returns an
  // empty string.
  sup->SetOnGetCalibString(TCalibEvent::FromFunction([](TObject*, std::uint8_t, bool& allBad) {
    allBad = false;
    return std::string();
  }));
  // While calibrating, a tick leaves the timer running for the next pass.
  Tick();  // a calibration pass with no calibration set
  EXPECT_TRUE(Timer().Running);
  sup->SetCalibrating(false);
  EXPECT_FALSE(Timer().Running);
  // Clearing the handler while not calibrating arms nothing.
  sup->SetOnBeginCalib(TNotifyEvent());
  EXPECT_FALSE(Timer().Running) << "the handler alone starts nothing";
}

TEST_F(SetupSupporterTest, HelpTakesPrecedenceOverCalibrationAndTheTimerGoesOnWhileCalibrating) {
  FirstIdle();
  sup->SetCalibrating(true);
  // With help pending and calibration on, this tick shows help first and clears the pending flag,
  // but keeps the timer for calibration.
  Tick();
  EXPECT_TRUE(sup->HelpForm()->Visible());
  EXPECT_FALSE(sup->HelpPending());
  EXPECT_TRUE(Timer().Running);
}

TEST_F(SetupSupporterTest, RefusedTimerIsReportedAndTheWindowsStillExist) {
  platform::SetTimerLimit(0);
  // With the limit at 0, arming fails. FirstIdle reports the failure as a dialog, yet all three
  // windows are still built. Help stays hidden because no tick can come.
  FirstIdle();
  EXPECT_EQ(dialogs->Texts(), (std::vector<std::string>{"Not enough timers available"}));
  EXPECT_NE(sup->HeaderLabel(), nullptr);
  EXPECT_NE(sup->TechForm(), nullptr);
  ASSERT_NE(sup->HelpForm(), nullptr);
  EXPECT_FALSE(sup->HelpForm()->Visible());
  EXPECT_FALSE(Timer().Running);
  // Outside the idle handler, the same refusal propagates as EOutOfResources.
  EXPECT_THROW(sup->SetCalibrating(true), EOutOfResources);
}

TEST_F(SetupSupporterTest, ErrorInsideATickReachesTheExceptionDisplay) {
  FirstIdle();
  sup->SetCalibrating(true);
  // Help is still pending, so this tick shows help, then tries to re-arm for calibration and is
  // refused. The error is shown as a dialog instead of escaping SendMessageTo, and Calibrating
  // stays set.
  platform::SetTimerLimit(0);  // the tick's re-arm for the calibration run is refused
  Tick();
  EXPECT_EQ(dialogs->Texts(), (std::vector<std::string>{"Not enough timers available"}));
  EXPECT_TRUE(sup->HelpForm()->Visible());
  EXPECT_TRUE(sup->Calibrating());
}

TEST_F(SetupSupporterTest, StartSendsTheStartMessageToTheFirstBoardImageOnly) {
  int firstStarts = 0, secondStarts = 0;
  // The plain button is main's first child but not a board image, so it must be skipped.
  auto* plain = new TButton(main);
  plain->SetParent(main);
  auto* first = new TStartProbe(main, &firstStarts);
  first->SetParent(main);
  auto* second = new TStartProbe(main, &secondStarts);
  second->SetParent(main);
  FirstIdle();
  // Shows the help window so that Start can be clicked.
  Tick();
  THelpForm* help = sup->HelpForm();
  ASSERT_TRUE(help->Visible());
  // Start hides the help form and sends the start message to first only; second gets nothing.
  help->StartButton->Click();
  EXPECT_FALSE(help->Visible());
  EXPECT_EQ(firstStarts, 1);
  EXPECT_EQ(secondStarts, 0);
}

TEST_F(SetupSupporterTest, EnterAndEscapePressStartAndEscapePressesClose) {
  int starts = 0;
  auto* image = new TStartProbe(main, &starts);
  image->SetParent(main);
  FirstIdle();
  THelpForm* help = sup->HelpForm();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    // The form is shown again before each key, and events are processed so its widgets are live
    // before the key arrives.
    help->Show();
    QApplication::processEvents();
    QTest::keyClick(help->StartButton->Handle()->Widget(), key);
    EXPECT_FALSE(help->Visible()) << key;
  }
  // Return and Escape each acted as Start, so the probe received two start messages.
  EXPECT_EQ(starts, 2);

  TTextForm* tech = sup->TechForm();
  tech->Show();
  QApplication::processEvents();
  // Escape in the memo closes the window through CloseButton, whose Cancel flag is set.
  QTest::keyClick(tech->Memo->Handle()->Widget(), Qt::Key_Escape);
  EXPECT_FALSE(tech->Visible());
}

TEST_F(SetupSupporterTest, DestroyingThePageStopsTheTimerAndUnhooksTheIdleHandler) {
  Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(sup));
  // Deleting main destroys the supporter it owns. The supporter's destruction removes the idle
  // hook, so the next Idle() calls nothing.
  delete main;
  main = nullptr;
  EXPECT_FALSE(Application->OnIdle());
  Application->Idle();  // nothing left to call

  Application->CreateForm(main);
  sup = new TSetupSupporter(main);
  FirstIdle();
  ASSERT_TRUE(sup->HelpPending());
  // Deletes the page while the timer is still armed for help; TearDown then deletes nullptr.
  delete main;  // with the timer running
  main = nullptr;
}

}  // namespace
