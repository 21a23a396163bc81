// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Screens made from small descriptions: stacking, clicks in overlaps, label and button text.
#include "tests/support.h"
#include "tools/play.h"
#include "ui/picture.h"
#include "ui/picturewidgets.h"
#include "ui/wrappingbutton.h"

#include <QKeySequence>
#include <QLabel>
#include <QSignalSpy>

using app::ScreenId;
using ui::Kind;

namespace {

// The constants leave the alpha byte at zero. That does no harm: QColor(QRgb) ignores alpha and
// isInk reads only red, green and blue, so comparisons with grabbed pixels still hold.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kTeal = 0x00C0C0;
constexpr QRgb kWhite = 0xFFFFFF;

// The order of this table is what the tests check: of two overlapping labels or pictures the one
// listed earlier is expected on top. Label1 covers x 10 to 109 and Image1 60 to 159, so they share
// 60 to 109; Image4 and Image5 share 300 to 349. The click points in the tests are chosen from
// these spans and must move with the boxes.
constexpr ui::ControlRecord kOverlaps[]{
    {.name = "Label1", .kind = Kind::Label, .box = {10, 10, 100, 50}, .background = kRed},
    {.name = "Image1", .kind = Kind::Picture, .box = {60, 10, 100, 50}, .picture = ui::Picture::Banner, .stretch = true,
     .clicks = true},
    {.name = "Image4", .kind = Kind::Picture, .box = {300, 100, 100, 100}, .picture = ui::Picture::Banner, .stretch = true,
     .clicks = true},
    {.name = "Image5", .kind = Kind::Picture, .box = {250, 100, 100, 100}, .picture = ui::Picture::Banner, .stretch = true,
     .clicks = true},
    {.name = "Image2", .kind = Kind::Picture, .box = {140, 10, 100, 50}, .picture = ui::Picture::Banner, .stretch = true,
     .clicks = true},
    {.name = "Image3", .kind = Kind::Picture, .box = {400, 10, 32, 32}, .picture = ui::Picture::Arrow, .clicks = true},
    // Listed last, yet a button lies over every picture.
    {.name = "Command1", .kind = Kind::Button, .box = {150, 20, 80, 30}, .caption = "pulsa"},
};

// No two boxes here touch, so a grab or a pixel check sees one control's text alone. Label3 ends
// at row 49 and nothing lies under it before row 150, which leaves the strip its cut-off test
// examines empty.
constexpr ui::ControlRecord kTexts[]{
    {.name = "Label1", .kind = Kind::Label, .box = {10, 10, 200, 100}, .caption = "Hola", .textColor = kTeal,
     .background = kWhite, .align = ui::Align::Center, .font = 240},
    {.name = "Label2", .kind = Kind::Label, .box = {10, 150, 200, 120},
     .caption = "uno dos tres cuatro cinco", .textColor = kTeal, .background = kWhite, .align = ui::Align::Center,
     .font = 240},
    {.name = "Label3", .kind = Kind::Label, .box = {250, 10, 200, 40},
     .caption = "una frase larga que no cabe en dos renglones de esta caja", .textColor = kTeal,
     .background = kWhite, .font = 240},
    {.name = "Command1", .kind = Kind::Button, .box = {250, 150, 113, 33},
     .caption = "Animales Fantasticos y donde encontrarlos"},
    {.name = "Command2", .kind = Kind::Button, .box = {250, 200, 113, 33}, .caption = "Tom & Jerry"},
    {.name = "Command3", .kind = Kind::Button, .box = {250, 250, 113, 33}, .caption = "respuesta"},
    {.name = "Image1", .kind = Kind::Picture, .box = {500, 10, 32, 32}, .picture = ui::Picture::Arrow, .clicks = true},
};

constexpr ui::ScreenDescription kOverlapScreen{"Form1", {500, 300}, {}, kOverlaps, {}, "Image3"};
// The cut-off test compares the pixels below Label3 with this same 0xEEEEEE, so the two must
// change together.
constexpr ui::ScreenDescription kTextScreen{"Form1", {600, 300}, 0xEEEEEE, kTexts, {}, "Image1"};

// A registry whose first screen is made from a fixture.
struct Fixture {
    // The factory lambda keeps the description by reference, so it must outlive the registry. Both
    // descriptions are namespace constants and do; a temporary would not.
    explicit Fixture(const ui::ScreenDescription &description)
        : registry(1, [&description](ScreenId id, app::ScreenRegistry &owner) {
              return std::make_unique<app::Screen>(id, description, owner);
          })
    {
        // Set before the screen is shown, so nothing that showing it sets off can run without this
        // hook.
        registry.setExitHook([](int) {});
        play::showAlone(registry, ScreenId{0});
    }
    app::Screen &screen() { return registry.screen(ScreenId{0}); }

    app::ScreenRegistry registry;
};

// Adds up the differences of the three channels, so faint smoothing at the edge of a glyph does
// not count. Teal on white gives 255 + 63 + 63 = 381 and is ink; a pixel 30 off in each channel
// gives 90 and is not.
bool isInk(QRgb pixel, QRgb background)
{
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
               std::abs(qBlue(pixel) - qBlue(background)) >
           90;
}

// Rows of a picture that hold ink, grouped into bands (lines of text).
std::vector<std::pair<int, int>> inkBands(const QImage &image, QRgb background)
{
    // Each pair is the first and last row of a band, both included: ink in rows 3, 4 and 7 gives
    // {3, 4} and {7, 7}. One blank row is enough to end a band, so a line of text counts once only
    // if its letters leave no row empty; in "Hola" the tall letters see to that.
    std::vector<std::pair<int, int>> bands;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixel(x, y), background);
        // The band is pushed before back() is written to, so back() is never called on an empty
        // vector, even when row 0 holds ink.
        if (ink && !inside)
            bands.push_back({y, y});
        if (ink)
            bands.back().second = y;
        inside = ink;
    }
    return bands;
}

// How far the ink of rows [top, bottom] is from being centred horizontally, in pixels.
int offCentre(const QImage &image, QRgb background, int top, int bottom)
{
    // These starting values make rows without ink come out as 0, the same as perfectly centred, so
    // callers pass bands already known to hold ink.
    int left = image.width();
    int right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y), background)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Compares the left margin with the right one. In a picture 200 wide with ink from 40 to 157
    // the margins are 40 and 42, and the result is 2.
    return std::abs(left - (image.width() - 1 - right));
}

} // namespace

// Each test builds its own fixture or window, so clicks counted and controls disabled in one do
// not reach the next.
class TestBuilder : public QObject {
    Q_OBJECT
private slots:
    void theControlListedFirstIsDrawnOnTopAndTakesTheClick()
    {
        Fixture fixture(kOverlapScreen);
        app::Screen &screen = fixture.screen();
        QSignalSpy under(&screen.control<ui::PictureButton>("Image1"), &ui::PictureButton::clicked);

        QCOMPARE(QColor(screen.grab().toImage().pixel(80, 30)), QColor(kRed));
        play::clickAt(screen, {80, 30}); // the label lies over the picture here and takes no clicks
        QCOMPARE(under.count(), 0);
        // x 130 is past the label's last column, 109, and before Image2 begins at 140, so only
        // Image1 lies here.
        play::clickAt(screen, {130, 30});
        QCOMPARE(under.count(), 1);
    }

    void ofTwoOverlappingPicturesTheUpperOneIsClicked()
    {
        Fixture fixture(kOverlapScreen);
        app::Screen &screen = fixture.screen();
        QSignalSpy upper(&screen.control<ui::PictureButton>("Image4"), &ui::PictureButton::clicked);
        QSignalSpy lower(&screen.control<ui::PictureButton>("Image5"), &ui::PictureButton::clicked);
        // x 320 is inside both pictures, while 260 below is left of Image4 and inside Image5
        // alone.
        play::clickAt(screen, {320, 150});
        QCOMPARE(upper.count(), 1);
        QCOMPARE(lower.count(), 0);
        play::clickAt(screen, {260, 150});
        QCOMPARE(lower.count(), 1);
    }

    void buttonsLieOverPicturesWhateverTheirPlaceInTheList()
    {
        Fixture fixture(kOverlapScreen);
        app::Screen &screen = fixture.screen();
        QSignalSpy picture(&screen.control<ui::PictureButton>("Image2"), &ui::PictureButton::clicked);
        QSignalSpy button(&screen.control<QAbstractButton>("Command1"), &QAbstractButton::clicked);
        // The point is inside both Image2 and Command1. Image2 comes earlier in the table, so by
        // list order alone the picture would take this click.
        play::clickAt(screen, {190, 35});
        QCOMPARE(button.count(), 1);
        QCOMPARE(picture.count(), 0);
    }

    void labelTextStartsAtTheTopOfItsBox()
    {
        Fixture fixture(kTextScreen);
        const QImage label = fixture.screen().control("Label1").grab().toImage();
        const auto bands = inkBands(label, kWhite);
        QCOMPARE(bands.size(), std::size_t{1});
        // The box is 100 high, so a single line centred vertically would start well below row 12.
        // The size check above also guards front() against an empty list.
        QVERIFY2(bands.front().first < 12, qPrintable(QStringLiteral("text starts %1 px down").arg(bands.front().first)));
    }

    void longLabelTextWrapsOntoCentredLines()
    {
        Fixture fixture(kTextScreen);
        const QImage label = fixture.screen().control("Label2").grab().toImage();
        const auto bands = inkBands(label, kWhite);
        // Without this the loop below could pass on a single line, or on no text at all.
        QVERIFY2(bands.size() >= 2, "not wrapped");
        for (const auto &[top, bottom] : bands)
            QVERIFY2(offCentre(label, kWhite, top, bottom) <= 3, "a line is not centred");
    }

    void labelTextIsCutOffAtTheBottomOfItsBox()
    {
        Fixture fixture(kTextScreen);
        app::Screen &screen = fixture.screen();
        auto &label = screen.control<QLabel>("Label3");
        // Makes sure the text really is too tall for the box; if it fitted, the checks below would
        // prove nothing.
        QVERIFY(label.heightForWidth(label.width()) > label.height()); // the text needs more room
        // The label must not have grown to fit its text, or the strip below would no longer be
        // outside it.
        QCOMPARE(label.geometry(), QRect(250, 10, 200, 40));
        // The whole screen is grabbed, because a grab of the label alone ends at its own edge and
        // could not show text spilling past it.
        const QImage shot = screen.grab().toImage();
        for (int y = 50; y < 60; ++y)
            for (int x = 250; x < 450; ++x)
                QVERIFY2(!isInk(shot.pixel(x, y), 0xEEEEEE), "text below the box");
    }

    void wideButtonCaptionsWrapOntoCentredLines()
    {
        Fixture fixture(kTextScreen);
        auto &button = fixture.screen().control<ui::WrappingButton>("Command1");
        const QStringList lines = testing::captionLines(button);
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
        // Joining the lines with single spaces must give the caption back, so no word is lost,
        // repeated or split.
        QCOMPARE(lines.join(QLatin1Char(' ')), button.caption());
        for (const QString &line : lines)
            QVERIFY(button.fontMetrics().horizontalAdvance(line) <= button.width());

        const QImage face = button.grab().toImage();
        // Row 3 at mid-width is taken as the plain face colour. The copy below then trims 4 pixels
        // from each side, 113x33 to 105x25, because the button's frame would otherwise count as
        // ink.
        const QRgb background = face.pixel(face.width() / 2, 3);
        const auto bands = inkBands(face.copy(4, 4, face.width() - 8, face.height() - 8), background);
        QCOMPARE(bands.size(), std::size_t(lines.size()));

        // The counterpart: a caption that fits the same size of box stays on one line.
        QCOMPARE(testing::captionLines(fixture.screen().control<ui::WrappingButton>("Command3")), QStringList{QStringLiteral("respuesta")});
    }

    // Buttons of equal colours share the faces the style keeps; each is still drawn in the colours
    // of its own state, whichever was drawn first.
    void equalButtonsAreEachDrawnInTheColoursOfTheirOwnState()
    {
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Active, QPalette::Button, Qt::green);
        // Qt draws an enabled widget from the Active or the Inactive group, depending on whether
        // its window is active, so both are green.
        palette.setColor(QPalette::Inactive, QPalette::Button, Qt::green);
        palette.setColor(QPalette::Disabled, QPalette::Button, Qt::red);
        ui::WrappingButton first(QStringLiteral("Sí"), &window);
        ui::WrappingButton second(QStringLiteral("Sí"), &window);
        // Text, palette and size are the same for both buttons, which leaves the enabled state as
        // their only difference.
        for (ui::WrappingButton *button : {&first, &second}) {
            button->setPalette(palette);
            button->setGeometry(0, 0, 120, 40);
        }
        const auto face = [](ui::WrappingButton &button) { return button.grab().toImage().pixel(8, 20); };
        for (bool firstEnabled : {true, false}) { // either state drawn before the other
            first.setEnabled(firstEnabled);
            second.setEnabled(!firstEnabled);
            const QRgb firstFace = face(first);
            const QRgb secondFace = face(second);
            const QRgb enabledFace = firstEnabled ? firstFace : secondFace;
            const QRgb disabledFace = firstEnabled ? secondFace : firstFace;
            // Tests which channel dominates, not an exact colour, since a style may shade the
            // face. A face of (60, 200, 60) passes as 200 > 120; a grey of equal channels fails
            // both checks.
            QVERIFY2(qGreen(enabledFace) > 2 * qRed(enabledFace), qPrintable(QColor(enabledFace).name()));
            QVERIFY2(qRed(disabledFace) > 2 * qGreen(disabledFace), qPrintable(QColor(disabledFace).name()));
        }
    }

    void anAmpersandInACaptionIsShownNotAShortcut()
    {
        Fixture fixture(kTextScreen);
        auto &button = fixture.screen().control<ui::WrappingButton>("Command2");
        // QKeySequence::mnemonic finds a shortcut after a lone ampersand and none after a doubled
        // one, so an empty result means text() sets up no Alt key. The next check sees that the
        // reader still gets a single ampersand.
        QVERIFY(QKeySequence::mnemonic(button.text()).isEmpty());
        QCOMPARE(testing::captionLines(button), QStringList{QStringLiteral("Tom & Jerry")});
    }

    void aDisabledPictureLooksTheSameAndIgnoresClicks()
    {
        Fixture fixture(kOverlapScreen);
        app::Screen &screen = fixture.screen();
        auto &picture = screen.control<ui::PictureButton>("Image4");
        QSignalSpy clicks(&picture, &ui::PictureButton::clicked);
        // Grabbed while still enabled, so the comparison below would catch any greying.
        const QImage before = picture.grab().toImage();
        picture.setEnabled(false);
        QCOMPARE(picture.grab().toImage(), before);
        play::clickAt(screen, {320, 150});
        QCOMPARE(clicks.count(), 0);
    }

    void picturesNeverTakeTheFocus()
    {
        Fixture fixture(kOverlapScreen);
        for (auto *picture : fixture.screen().findChildren<ui::PictureButton *>())
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }
};

QUIZ_TEST_MAIN(TestBuilder)
#include "test_builder.moc"
