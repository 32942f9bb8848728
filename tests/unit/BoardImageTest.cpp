// The board image: its defaults, how the picture sizes and marks it, where it draws the picture,
// how it centres itself at run time and what it does in the designer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/controls/Menus.h"
#include "platform/system/Resources.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Messages.h"

namespace {

// Pixel size of the card photograph compiled into the test; the ratio 221/599 is the aspect ratio
// that later checks expect once the photograph is loaded.
constexpr int kPhotoWidth = 599;
constexpr int kPhotoHeight = 221;

// Looks the photograph up by name and throws if it is absent, so a test that needs it fails with a
// message instead of dereferencing a null resource.
const platform::TResource& PhotoResource() {
  const platform::TResource* photo = platform::FindResource("card-photo.jpg");
  if (!photo) throw std::runtime_error("the card photograph is not compiled into the test");
  return *photo;
}

// On a board image's picture this load is what starts the auto-sizing, the aspect-ratio update and
// the opacity check that the tests then read back.
void LoadPhoto(TPicture& picture) { picture.LoadFromBytes(PhotoResource().Data, PhotoResource().Size); }

// Opacity is read from the control style rather than a property: the image adds csOpaque only
// while its picture fully covers it.
bool Opaque(const TBoardImage& image) { return image.ControlStyle().Contains(TControlStyleKind::csOpaque); }

// A board image inside a panel of the given size; the panel owns both.
struct Placed {
  // The parent member is declared before image, so it is constructed first and &parent is valid
  // when the image is created; the panel is also the image's owner, which is why the raw pointer
  // is never deleted here.
  explicit Placed(int parentWidth, int parentHeight) : parent(nullptr), image(new TBoardImage(&parent)) {
    parent.SetBounds(0, 0, parentWidth, parentHeight);
    image->SetParent(&parent);
  }
  TPanel parent;
  TBoardImage* image;
};

// Every default is checked on an image without owner or parent, before any picture is loaded, so
// none of these values come from auto-sizing.
TEST(BoardImage, NewImageHasTheConstructorsValues) {
  TBoardImage image(nullptr);
  EXPECT_EQ(image.Width(), 105);
  EXPECT_EQ(image.Height(), 105);
  EXPECT_TRUE(image.AutoSize());
  EXPECT_TRUE(image.Scale());
  EXPECT_TRUE(image.CenterOnForm());
  EXPECT_FALSE(image.Center());
  EXPECT_FALSE(image.Stretch());
  EXPECT_FALSE(image.Transparent());
  EXPECT_DOUBLE_EQ(image.AspectRatio(), 1.0);
  EXPECT_EQ(image.First(), nullptr);
  EXPECT_EQ(image.Menu(), nullptr);
  EXPECT_FALSE(image.Painting());
  EXPECT_FALSE(image.DesignedPositionKnown());
  EXPECT_EQ(image.Picture().Graphic(), nullptr);
  // Replicatable is set by default, yet opaque is not, because an empty picture covers nothing.
  EXPECT_TRUE(image.ControlStyle().Contains(TControlStyleKind::csReplicatable));
  EXPECT_FALSE(Opaque(image));
}

TEST(BoardImage, PublishesItsPropertiesInDeclaredOrderWithTheirDefaults) {
  std::vector<std::string> names;
  // Published properties are compared as a list of names, so any reordering, addition or removal
  // changes the result.
  const auto& properties = TBoardImage::StaticClassInfo().Properties();
  for (const TPropInfo& p : properties) names.push_back(p.Name);
  const std::vector<std::string> expected{
      "Tag",  "Left", "Top", "Width", "Height", "Hint", "Cursor", "First", "Menu", "CenterOnForm", "Scale", "Align",
      "Anchors", "AutoSize", "Center", "Constraints.MinWidth", "Constraints.MinHeight", "Constraints.MaxWidth",
      "Constraints.MaxHeight", "Enabled", "ParentShowHint", "Picture", "ShowHint", "Stretch", "Transparent",
      "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"};
  EXPECT_EQ(names, expected);

  const TClassInfo& info = TBoardImage::StaticClassInfo();
  // Defaults are stored as text, so boolean defaults compare against "True" and "False" strings.
  for (auto [name, value] : {std::pair{"CenterOnForm", "True"}, {"Scale", "True"}, {"AutoSize", "True"},
                             {"Center", "False"}, {"Stretch", "False"}, {"Transparent", "False"}}) {
    // The assert stops this iteration before the dereference below when a name is not published.
    ASSERT_NE(info.FindProperty(name), nullptr) << name;
    EXPECT_EQ(info.FindProperty(name)->Default, value) << name;
  }
  EXPECT_EQ(info.FindProperty("Menu")->TypeName, "TMainMenu");
}

// The bounds are set before the load, so the loaded picture keeps the position (166, 122) and
// replaces only the width and height with the photograph's 599 by 221.
TEST(BoardImage, PictureWithAutoSizeGivesItsSizeAndAspectRatio) {
  TBoardImage image(nullptr);
  image.SetBounds(166, 122, 105, 105);
  LoadPhoto(image.Picture());
  EXPECT_EQ(image.BoundsRect(), Bounds(166, 122, kPhotoWidth, kPhotoHeight));
  EXPECT_DOUBLE_EQ(image.AspectRatio(), 221.0 / 599.0);
  EXPECT_TRUE(Opaque(image)) << "the picture covers the whole image";
}

// With AutoSize off the 600 by 221 bounds survive the load, but the aspect ratio is still taken
// from the picture.
TEST(BoardImage, PictureWithoutAutoSizeKeepsTheSizeButTakesTheAspectRatio) {
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  image.SetBounds(0, 0, 600, 221);
  LoadPhoto(image.Picture());
  EXPECT_EQ(image.Width(), 600);
  EXPECT_EQ(image.Height(), 221);
  EXPECT_DOUBLE_EQ(image.AspectRatio(), 221.0 / 599.0);
}

// The name becomes the generated test's suffix; empty turns a loaded picture into an empty one in
// one particular way.
struct EmptyPictureCase {
  const char* name;
  void (*empty)(TBoardImage&);
};

class BoardImageEmptyPicture : public ::testing::TestWithParam<EmptyPictureCase> {};

// The photograph is loaded with AutoSize on, so the image starts at 599 by 221 and opaque;
// emptying must keep both size and ratio while dropping opacity.
TEST_P(BoardImageEmptyPicture, KeepsSizeAndAspectRatioAndIsNotOpaque) {
  TBoardImage image(nullptr);
  LoadPhoto(image.Picture());
  ASSERT_TRUE(Opaque(image));
  GetParam().empty(image);
  EXPECT_EQ(image.Width(), kPhotoWidth);
  EXPECT_EQ(image.Height(), kPhotoHeight);
  EXPECT_DOUBLE_EQ(image.AspectRatio(), 221.0 / 599.0);
  EXPECT_FALSE(Opaque(image));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardImageEmptyPicture,
    ::testing::Values(EmptyPictureCase{"Cleared", [](TBoardImage& i) { i.Picture().Clear(); }},
                      EmptyPictureCase{"AssignedAnEmptyPicture",
                                       [](TBoardImage& i) {
                                         // A default-constructed picture has no graphic, so
                                         // assigning it empties the image's picture by copy rather
                                         // than by Clear.
                                         TPicture none;
                                         i.SetPicture(none);
                                       }},
                      EmptyPictureCase{"GivenAnEmptyBitmap",
                                       [](TBoardImage& i) { i.Picture().SetGraphic(std::make_unique<TBitmap>()); }}),
    [](const auto& p) { return std::string(p.param.name); });

// After SetPicture the image holds a different graphic object than the source, so clearing the
// source afterwards leaves the image's picture at 599 wide.
TEST(BoardImage, SetPictureCopiesTheGraphic) {
  TPicture source;
  LoadPhoto(source);
  TBoardImage image(nullptr);
  image.SetPicture(source);
  ASSERT_NE(image.Picture().Graphic(), nullptr);
  EXPECT_NE(image.Picture().Graphic(), source.Graphic());
  EXPECT_EQ(image.Width(), kPhotoWidth);
  source.Clear();
  EXPECT_EQ(image.Picture().Width(), kPhotoWidth);
}

// The 600 by 221 image is one column wider than the 599 wide photograph, so only stretching makes
// the picture cover it; transparency then removes opacity again even though the picture covers the
// image.
TEST(BoardImage, OpaqueOnlyWhenAnUntransparentPictureCoversTheImage) {
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  image.SetBounds(0, 0, 600, 221);
  LoadPhoto(image.Picture());
  EXPECT_FALSE(Opaque(image)) << "599 wide, unstretched, leaves a column of the 600";
  image.SetStretch(true);
  EXPECT_TRUE(Opaque(image));
  image.SetTransparent(true);
  EXPECT_TRUE(image.Picture().Graphic()->Transparent()) << "the image hands its transparency to the graphic";
  EXPECT_FALSE(Opaque(image));
  image.SetTransparent(false);
  image.SetStretch(false);
  // Resizing alone does not recheck opacity; the SetCenter call below is what makes the image look
  // again at its 500 by 200 size.
  image.SetBounds(0, 0, 500, 200);
  image.SetCenter(true);  // any change of a drawing setting looks again
  EXPECT_TRUE(Opaque(image)) << "a picture at least as large as the image covers it";
}

// Width and height are the image's client size; expected is the picture's rectangle in client
// coordinates, so the bounds' offset of (10, 20) never appears in it.
struct RectCase {
  const char* name;
  int width, height;
  bool stretch, center;
  TRect expected;
};

class BoardImagePictureRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(BoardImagePictureRect, PlacesThePicture) {
  const RectCase& c = GetParam();
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  image.SetBounds(10, 20, c.width, c.height);
  image.SetStretch(c.stretch);
  image.SetCenter(c.center);
  LoadPhoto(image.Picture());
  EXPECT_EQ(image.PictureRect(), c.expected);
}

// In the Centred case the offsets are (700 - 599) div 2 = 50 and (300 - 221) div 2 = 39, giving
// right and bottom edges of 50 + 599 = 649 and 39 + 221 = 260.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardImagePictureRect,
    ::testing::Values(RectCase{"StretchTakesTheClientArea", 600, 221, true, true, Rect(0, 0, 600, 221)},
                      RectCase{"TopLeft", 700, 300, false, false, Rect(0, 0, 599, 221)},
                      RectCase{"Centred", 700, 300, false, true, Rect(50, 39, 649, 260)},
                      // (500 - 599) div 2 and (120 - 221) div 2 truncate toward zero: -49 and -50.
                      RectCase{"CentredInASmallerImageTruncates", 500, 120, false, true, Rect(-49, -50, 550, 171)}),
    [](const auto& p) { return std::string(p.param.name); });

// The parent's size and the image's size are inputs; left and top are where a paint must put the
// image.
struct CentreCase {
  const char* name;
  int parentWidth, parentHeight, width, height;
  int left, top;
};

class BoardImageCentring : public ::testing::TestWithParam<CentreCase> {};

// PaintTo does more than draw: with CenterOnForm set it moves the image to the parent's centre,
// for example (831 - 600) div 2 = 115 and (645 - 221) div 2 = 212, while leaving the size alone.
TEST_P(BoardImageCentring, PaintMovesTheImageToTheParentsCentreTruncating) {
  const CentreCase& c = GetParam();
  Placed placed(c.parentWidth, c.parentHeight);
  TBoardImage& image = *placed.image;
  image.SetAutoSize(false);
  image.SetBounds(166, 122, c.width, c.height);
  TBitmap target;
  image.PaintTo(target);
  EXPECT_EQ(image.Left(), c.left);
  EXPECT_EQ(image.Top(), c.top);
  EXPECT_EQ(image.Width(), c.width);
  EXPECT_EQ(image.Height(), c.height);
}

// A negative difference truncates toward zero, (500 - 601) div 2 = -50 and (100 - 221) div 2 =
// -60, and a difference of one gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, BoardImageCentring,
                         ::testing::Values(CentreCase{"MainWindowSize", 831, 645, 600, 221, 115, 212},
                                           CentreCase{"WiderThanTheParent", 500, 100, 601, 221, -50, -60},
                                           CentreCase{"OddDifference", 601, 222, 600, 221, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The left of 115 equals (831 - 600) div 2 from the form's outer width, not from its smaller
// client width, which shows the image centres on the form's full size.
TEST(BoardImage, CentresOnTheFormsOuterSize) {
  TForm form(nullptr);
  form.SetBounds(188, 90, 831, 645);
  ASSERT_NE(form.ClientWidth(), 831) << "the form's frame must make outer and client sizes differ";
  auto* image = new TBoardImage(&form);
  image->SetParent(&form);
  image->SetAutoSize(false);
  image->SetBounds(166, 122, 600, 221);
  TBitmap target;
  image->PaintTo(target);
  EXPECT_EQ(image->Left(), 115);
  EXPECT_EQ(image->Top(), 212);
}

// The first paint records 166 and 122 before it moves the image; later paints centre again but
// leave that record alone.
TEST(BoardImage, RemembersTheDesignedPositionAtTheFirstPaintOnly) {
  Placed placed(831, 645);
  TBoardImage& image = *placed.image;
  image.SetAutoSize(false);
  image.SetBounds(166, 122, 600, 221);
  TBitmap target;
  image.PaintTo(target);
  EXPECT_TRUE(image.DesignedPositionKnown());
  EXPECT_EQ(image.DesignedLeft(), 166);
  EXPECT_EQ(image.DesignedTop(), 122);
  EXPECT_EQ(image.Left(), 115);

  // At 1288 by 1032 the centre is (1288 - 600) div 2 = 344 and (1032 - 221) div 2 = 405,
  // truncating the half.
  placed.parent.SetBounds(0, 0, 1288, 1032);
  image.PaintTo(target);
  EXPECT_EQ(image.Left(), 344) << "every paint centres again";
  EXPECT_EQ(image.Top(), 405);
  EXPECT_EQ(image.DesignedLeft(), 166);
  EXPECT_EQ(image.DesignedTop(), 122);
}

// The parent growing (a main window being maximised) centres the image before its first paint,
// so that paint finds it in place; the designed position is still the layout's.
TEST(BoardImage, CentresWhenTheParentResizesBeforeTheFirstPaint) {
  // While the parent is loading, a resize neither moves the image nor records its designed
  // position.
  Placed placed(831, 645);
  TBoardImage& image = *placed.image;
  image.SetAutoSize(false);
  image.SetBounds(166, 122, 600, 221);
  placed.parent.SetLoading(true);
  placed.parent.SetBounds(0, 0, 1000, 700);
  EXPECT_EQ(image.Left(), 166) << "nothing moves while a layout is being read";
  EXPECT_FALSE(image.DesignedPositionKnown());
  placed.parent.SetLoading(false);

  // Once loading is over, a resize alone centres the image, with no paint, and records the
  // designed position as it does so.
  placed.parent.SetBounds(0, 0, 1288, 1032);
  EXPECT_EQ(image.Left(), 344);
  EXPECT_EQ(image.Top(), 405);
  EXPECT_EQ(image.DesignedLeft(), 166);
  EXPECT_EQ(image.DesignedTop(), 122);

  // With CenterOnForm off a parent resize does not move the image, which keeps the last centred
  // position of 344.
  image.SetCenterOnForm(false);
  placed.parent.SetBounds(0, 0, 831, 645);
  EXPECT_EQ(image.Left(), 344) << "without CenterOnForm the image stays";
}

// The designed position is recorded even when the image does not centre, since the first paint
// records it regardless.
TEST(BoardImage, WithoutCenterOnFormStaysWhereItIs) {
  Placed placed(831, 645);
  TBoardImage& image = *placed.image;
  image.SetCenterOnForm(false);
  image.SetAutoSize(false);
  image.SetBounds(166, 122, 600, 221);
  TBitmap target;
  image.PaintTo(target);
  EXPECT_EQ(image.Left(), 166);
  EXPECT_EQ(image.Top(), 122);
  EXPECT_TRUE(image.DesignedPositionKnown());
}

// Stretched over 600 columns, target pixel x shows source column x * 599 div 600, for example x =
// 300 gives 299 and x = 599 gives 598.
TEST(BoardImage, DrawsThePhotographStretchedOverAllOfItsPixels) {
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  image.SetBounds(0, 0, 600, 221);
  image.SetStretch(true);
  LoadPhoto(image.Picture());
  TBitmap target;
  image.PaintTo(target);
  ASSERT_EQ(target.Width(), 600);
  ASSERT_EQ(target.Height(), 221);

  TJPEGImage photo;
  photo.LoadFromBytes(PhotoResource().Data, PhotoResource().Size);
  const TBitmap& source = *photo.Bitmap();
  int wrong = 0;
  for (int y = 0; y < 221; ++y)
    for (int x = 0; x < 600; ++x)
      if (std::memcmp(target.ScanLine(y) + 4 * x, source.ScanLine(y) + 4 * (x * 599 / 600), 3) != 0) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixel (x, y) must show photograph pixel (x * 599 div 600, y)";
}

// In the designer a paint with Scale on resizes the height from the width and the aspect ratio,
// and does not move the image to the parent's centre.
TEST(BoardImage, InTheDesignerScalesDrawsADashedFrameAndDoesNotCentre) {
  Placed placed(831, 645);
  TBoardImage& image = *placed.image;
  image.SetDesigning(true);
  image.SetAutoSize(false);
  image.SetBounds(166, 122, 600, 105);
  LoadPhoto(image.Picture());
  TBitmap target;
  image.PaintTo(target);
  EXPECT_EQ(image.Height(), 221) << "600 * 221 / 599 = 221.37";
  EXPECT_EQ(image.Left(), 166);
  EXPECT_EQ(image.Top(), 122);

  // The picture leaves the last column free: there the frame's right edge shows in dashes.
  image.PaintTo(target);
  // The first paint already set the height to 221, so the second paint draws into a 221-row
  // target.
  ASSERT_EQ(target.Height(), 221);
  int black = 0;
  // Column 599 is the one the unstretched 599 wide picture leaves uncovered, so only the frame can
  // put black there.
  for (int y = 0; y < 221; ++y) black += target.Canvas().Pixel(599, y) == clBlack ? 1 : 0;
  EXPECT_GT(black, 100);
  EXPECT_LT(black, 221) << "the frame is dashed, not solid";
}

struct ScaleCase {
  int width;
  int expectedHeight;
};

class BoardImageScale : public ::testing::TestWithParam<ScaleCase> {};

// A 4 by 1 bitmap gives ratio 0.25, so the height is width / 4 with halves rounded to even: 2
// gives 0.5 and 0, 6 gives 1.5 and 2, 10 gives 2.5 and 2, 14 gives 3.5 and 4.
TEST_P(BoardImageScale, RoundsHalvesToEven) {
  TBoardImage image(nullptr);
  image.SetDesigning(true);
  image.SetAutoSize(false);
  image.Picture().SetGraphic(std::make_unique<TBitmap>(4, 1));  // aspect ratio 0.25
  image.SetBounds(0, 0, GetParam().width, 50);
  TBitmap target;
  image.PaintTo(target);
  EXPECT_EQ(image.Height(), GetParam().expectedHeight) << "width " << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardImageScale,
                         ::testing::Values(ScaleCase{2, 0}, ScaleCase{6, 2}, ScaleCase{10, 2}, ScaleCase{14, 4},
                                           ScaleCase{7, 2}, ScaleCase{5, 1}));

// With Scale off a designer paint leaves the 105 height even though the ratio would give 221.
TEST(BoardImage, WithoutScaleTheDesignerKeepsTheHeight) {
  TBoardImage image(nullptr);
  image.SetDesigning(true);
  image.SetAutoSize(false);
  image.SetScale(false);
  image.SetBounds(0, 0, 600, 105);
  LoadPhoto(image.Picture());
  TBitmap target;
  image.PaintTo(target);
  EXPECT_EQ(image.Height(), 105);
}

struct AutoSizeCase {
  TAlign align;
  int width, height;
};

class BoardImageAutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

// CanAutoSize answers even with AutoSize off; it replaces only the dimensions the alignment leaves
// free, the width for alLeft and alRight, the height for alTop and alBottom, neither for alClient
// and both for alNone.
TEST_P(BoardImageAutoSize, AsksForThePictureSizeAlongTheFreeSides) {
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  LoadPhoto(image.Picture());
  image.SetAlign(GetParam().align);
  int width = 300, height = 100;
  EXPECT_TRUE(image.CanAutoSize(width, height));
  EXPECT_EQ(width, GetParam().width);
  EXPECT_EQ(height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardImageAutoSize,
                         ::testing::Values(AutoSizeCase{TAlign::alNone, 599, 221},
                                           AutoSizeCase{TAlign::alLeft, 599, 100},
                                           AutoSizeCase{TAlign::alRight, 599, 100},
                                           AutoSizeCase{TAlign::alTop, 300, 221},
                                           AutoSizeCase{TAlign::alBottom, 300, 221},
                                           AutoSizeCase{TAlign::alClient, 300, 100}));

// With no picture, both answers return true, but the designer keeps the proposed 300 by 100 while
// at run time both are set to zero.
TEST(BoardImage, AutoSizeQueryWithAnEmptyPicture) {
  TBoardImage image(nullptr);
  int width = 300, height = 100;
  image.SetDesigning(true);
  EXPECT_TRUE(image.CanAutoSize(width, height));
  EXPECT_EQ(width, 300) << "the designer keeps the size of an image without a picture";
  EXPECT_EQ(height, 100);
  image.SetDesigning(false);
  EXPECT_TRUE(image.CanAutoSize(width, height));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// Switching AutoSize on resizes straight away to the picture's 599 by 221 and keeps the position
// (5, 6).
TEST(BoardImage, TurningAutoSizeOnTakesThePictureSize) {
  TBoardImage image(nullptr);
  image.SetAutoSize(false);
  image.SetBounds(5, 6, 600, 300);
  LoadPhoto(image.Picture());
  image.SetAutoSize(true);
  EXPECT_EQ(image.BoundsRect(), Bounds(5, 6, kPhotoWidth, kPhotoHeight));
}

// Deleting either referenced component clears only that reference, so First becomes null while
// Menu still points to the live menu.
TEST(BoardImage, ForgetsFirstAndMenuWhenTheyAreDestroyed) {
  TComponent owner(nullptr);
  TBoardImage image(nullptr);
  auto* first = new TBoardHighlight(&owner);
  auto* menu = new TMainMenu(&owner);
  image.SetFirst(first);
  image.SetMenu(menu);
  EXPECT_EQ(image.First(), first);
  EXPECT_EQ(image.Menu(), menu);
  delete first;
  EXPECT_EQ(image.First(), nullptr);
  EXPECT_EQ(image.Menu(), menu);
  delete menu;
  EXPECT_EQ(image.Menu(), nullptr);
}

// The image goes out of scope while both components still live; deleting them afterwards must not
// reach back into the destroyed image.
TEST(BoardImage, AnImageDestroyedFirstLeavesItsReferencesUnharmed) {
  TComponent owner(nullptr);
  auto* first = new TBoardHighlight(&owner);
  auto* menu = new TMainMenu(&owner);
  {
    TBoardImage image(nullptr);
    image.SetFirst(first);
    image.SetMenu(menu);
  }
  delete first;  // must not tell the image that is gone
  delete menu;
}

// Counts each StartWalk call and then hands the message on, so the base behaviour still runs.
class TWalkRecorder : public TBoardImage {
 public:
  using TBoardImage::TBoardImage;
  int walks = 0;

 protected:
  void StartWalk(TMessage& message) override {
    ++walks;
    TBoardImage::StartWalk(message);
  }
};

// The message's number is pinned here, so a change to its value shows up in this test.
TEST(BoardImage, TheStartMessageReachesStartWalk) {
  TWalkRecorder image(nullptr);
  EXPECT_EQ(WM_STARTWALK, 1186u);
  image.Perform(WM_STARTWALK, 0, 0);
  EXPECT_EQ(image.walks, 1);
  // Neither another user message nor a mouse-enter message reaches StartWalk, so the count stays
  // at one.
  image.Perform(WM_USER, 0, 0);
  image.Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(image.walks, 1);
}

// A graphic that may carry a palette, which the platform's own graphics never do.
class TPaletteGraphic : public TGraphic {
 public:
  // The palette-modified mark is set at construction, so the test can see whether the image clears
  // or keeps it once the graphic is assigned.
  explicit TPaletteGraphic(bool palette) : palette_(palette) { SetPaletteModified(true); }
  int Width() const override { return 8; }
  int Height() const override { return 8; }
  bool HasPalette() const override { return palette_; }
  const char* GraphicClassName() const override { return "TPaletteGraphic"; }
  // Clone keeps the palette flag, so a copy has the same palette behaviour as the original.
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPaletteGraphic>(palette_); }
  void Draw(TCanvas&, const TRect&) const override {}

 private:
  bool palette_;
};

class TPaletteForm : public TForm {
 public:
  // Counts palette queries that reach the form and then passes every message on to the form's own
  // dispatch.
  TPaletteForm() : TForm(nullptr) { SetPosition(TPosition::poDesigned); }
  int queries = 0;
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_QUERYNEWPALETTE) ++queries;
    TForm::Dispatch(message);
  }
};

// A graphic without a palette has its mark cleared with no query; one with a palette keeps its
// mark while the form is inactive; once the form is active, assigning one sends exactly one query
// and clears the mark.
TEST(BoardImage, PaletteChangesReachOnlyAnActiveForm) {
  TPaletteForm form;
  auto* image = new TBoardImage(&form);
  image->SetParent(&form);

  image->Picture().SetGraphic(std::make_unique<TPaletteGraphic>(false));
  EXPECT_FALSE(image->HasPalette());
  EXPECT_FALSE(image->Picture().Graphic()->PaletteModified()) << "a graphic without a palette drops the mark";
  EXPECT_EQ(form.queries, 0);

  image->Picture().SetGraphic(std::make_unique<TPaletteGraphic>(true));
  EXPECT_TRUE(image->HasPalette());
  EXPECT_TRUE(image->Picture().Graphic()->PaletteModified()) << "the form is not active: the mark stays";
  EXPECT_EQ(form.queries, 0);

  form.Show();
  ASSERT_TRUE(form.Active());
  image->Picture().SetGraphic(std::make_unique<TPaletteGraphic>(true));
  EXPECT_EQ(form.queries, 1);
  EXPECT_FALSE(image->Picture().Graphic()->PaletteModified());
  // The form is hidden at the end so the test leaves no shown window behind it.
  form.Hide();
}

}  // namespace
