// The window keeps its light look when the desktop hands Qt a dark palette or another style.
#include "desktop/look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <memory>
#include <optional>

#include "window/form1.h"

namespace irodorin {
namespace {

QColor rgb(int value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

// The window as plain Qt draws it, before anything changes the application's look: at start,
// and with problem 1 set.
struct Pictures {
    QImage start;
    QImage problemSet;
};

Pictures drawWindow(Form1& form) {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pictures pictures;
    pictures.start = form.grab().toImage();
    auto* setProblem = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    QTest::mouseClick(setProblem, Qt::LeftButton);
    pictures.problemSet = form.grab().toImage();
    return pictures;
}

std::optional<Pictures> plainPictures;

// The "darker" colour scheme that desktop settings tools offer, in the roles the window uses.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, rgb(0x222020));
    dark.setColor(QPalette::WindowText, rgb(0xFFFFFF));
    dark.setColor(QPalette::Base, rgb(0x3D3D3D));
    dark.setColor(QPalette::Text, rgb(0xFFFFFF));
    dark.setColor(QPalette::Button, rgb(0x424245));
    dark.setColor(QPalette::ButtonText, rgb(0xFFFFFF));
    dark.setColor(QPalette::Highlight, rgb(0x12608A));
    dark.setColor(QPalette::HighlightedText, rgb(0xF9F9F9));
    return dark;
}

// What a desktop theme does: a palette for the whole application, and the same for the classes
// Qt asks the theme about one by one.
void setDesktopPalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    for (const char* name : {"QAbstractButton", "QLabel", "QLineEdit", "QMenu"}) {
        QApplication::setPalette(palette, name);
    }
}

int inkOf(const QImage& image, QRect area, QColor color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color;
    }
    return count;
}

void expectPlainPicture(const QImage& shown, const QImage& plain) {
    ASSERT_EQ(shown.size(), plain.size());
    // Named pixels first, so that a failure says what went wrong: the window's surface, the
    // black border of a cell before a problem is set, the inside of that cell.
    EXPECT_EQ(shown.pixelColor(5, 5), plain.pixelColor(5, 5)) << "the window's surface";
    EXPECT_EQ(shown.pixelColor(192, 212), plain.pixelColor(192, 212)) << "cell 40's left border";
    EXPECT_EQ(shown.pixelColor(196, 212), plain.pixelColor(196, 212)) << "inside cell 40";
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) differing += shown.pixel(x, y) != plain.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from plain Qt's picture";
}

class WindowLook : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plainPictures.has_value()); }

    Form1 m_form;
};

// The plain picture is the one the other window tests and the end-to-end tests check.
TEST_F(WindowLook, PlainPictureHasTheLightSurfaceBlackBordersAndTextColours) {
    const QImage& start = plainPictures->start;
    EXPECT_EQ(start.pixelColor(5, 5), rgb(0xEFEFEF));
    EXPECT_EQ(start.pixelColor(192, 212), rgb(0x000000));
    EXPECT_EQ(start.pixelColor(196, 212), rgb(0xEFEFEF));
    // Label11's and Label13's texts, in colours that need the light surface to be read.
    EXPECT_GT(inkOf(start, {192, 624, 473, 25}, rgb(0x008000)), 50);
    EXPECT_GT(inkOf(start, {0, 656, 657, 33}, rgb(0x808000)), 50);
}

TEST_F(WindowLook, DarkDesktopPaletteAndStyleLeaveThePictureAsPlainQtDrawsIt) {
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    const Pictures shown = drawWindow(m_form);
    {
        SCOPED_TRACE("at start");
        expectPlainPicture(shown.start, plainPictures->start);
    }
    {
        SCOPED_TRACE("problem 1 set");
        expectPlainPicture(shown.problemSet, plainPictures->problemSet);
    }
}

TEST_F(WindowLook, DarkPaletteArrivingWhileTheWindowIsShownChangesNothing) {
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    setDesktopPalette(darkPalette());
    QCoreApplication::processEvents();
    expectPlainPicture(m_form.grab().toImage(), plainPictures->start);
}

// The text boxes stay Qt's own, with the menu Qt gives them; it too keeps the light colours.
TEST_F(WindowLook, TextBoxMenuIsLight) {
    auto* box = m_form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(box, nullptr);
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    EXPECT_EQ(menu->palette().color(QPalette::Window), rgb(0xEFEFEF));
    EXPECT_EQ(menu->palette().color(QPalette::WindowText), rgb(0x000000));
}

}  // namespace
}  // namespace irodorin

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A text box's cursor blinks; held still, two pictures of the same window are the same.
    QApplication::setCursorFlashTime(0);
    {
        irodorin::Form1 form;
        irodorin::plainPictures = irodorin::drawWindow(form);
    }
    // The desktop's dark palette and another style, as Qt has them before the program's own
    // start-up code runs.
    irodorin::setDesktopPalette(irodorin::darkPalette());
    QApplication::setStyle(QStringLiteral("Windows"));
    irodorin::keepWindowLook(app);
    return RUN_ALL_TESTS();
}
