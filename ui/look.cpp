// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/look.h"

#include "ui/accessibility.h"
#include "ui/catalogue.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QTranslator>

#include <stdexcept>

namespace ui {
namespace {

// Metric-compatible with the Windows faces the layouts were drawn with: every text keeps to
// its box (checked by the tests). The system's default substitute is wider and overflows.
constexpr const char *kFace = "Liberation Sans";
constexpr Decipoints kDialogFontSize = 80;

// Qt's Spanish catalogue, compiled in: the program reads no file and no locale.
constexpr const char *kToolkitCatalogue = ":/i18n/qtbase_es.qm";

// Fusion, with the choices it would otherwise ask the desktop's theme for made once here:
// GNOME puts Cancel before OK and icons on dialog buttons, which the layouts never had.
class OwnStyle : public QProxyStyle {
public:
    OwnStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_DialogButtonLayout:
            return QDialogButtonBox::WinLayout;
        case SH_DialogButtonBox_ButtonsHaveIcons:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// Fusion's light colours, written out: Fusion itself turns dark when the desktop's theme is
// dark. Active and inactive windows look the same; disabled controls are greyed.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};
constexpr RoleColours kColours[]{
    {QPalette::WindowText, 0xff000000, 0xffbebebe},  {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},       {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},        {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},  {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},      {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},   {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000}, {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

// Every role is set, so none is ever filled in from a desktop theme's palette, at start or
// when the desktop changes its theme later.
QPalette ownPalette()
{
    QPalette palette;
    for (const RoleColours &colours : kColours) {
        const QColor normal = QColor::fromRgba(colours.normal);
        palette.setColor(QPalette::Active, colours.role, normal);
        palette.setColor(QPalette::Inactive, colours.role, normal);
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

// The classes to which a desktop theme may give colours of their own. Until the event loop
// runs, setting the application's palette does not drop those, so each is set as well.
constexpr const char *kThemedClasses[]{
    "QToolButton", "QAbstractButton", "QCheckBox", "QRadioButton", "QHeaderView", "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu", "QMenuBar", "QTextEdit", "QTextControl",
    "QLineEdit", "QComboBox",
};

void speakSpanish(QApplication &app)
{
    static QTranslator toolkit;
    if (!toolkit.load(QString::fromLatin1(kToolkitCatalogue)))
        throw std::runtime_error("the toolkit's Spanish catalogue is missing from the program");
    app.installTranslator(&toolkit);
}

} // namespace

int pixelsFor(Decipoints size)
{
    if (size == kDefaultFont)
        size = kDialogFontSize;
    return (size * 96 + 360) / 720; // tenths of a point at 96 dpi, rounded
}

QFont fontFor(Decipoints size)
{
    QFont font(QString::fromLatin1(kFace));
    font.setPixelSize(pixelsFor(size));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString okText() { return QCoreApplication::translate("QPlatformTheme", "OK"); }
QString cancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

void applyLook(QApplication &app)
{
    speakSpanish(app);
    auto *style = new OwnStyle;
    QApplication::setStyle(style);
    // After the style: setting a style resets the class fonts from the desktop's theme, and
    // setting the application's palette and font drops every class palette and font it gave.
    const QPalette palette = ownPalette();
    QApplication::setPalette(palette);
    for (const char *className : kThemedClasses)
        QApplication::setPalette(palette, className);
    QToolTip::setPalette(palette);
    QApplication::setFont(fontFor(kDefaultFont));
    app.setWindowIcon(programIcon());
    installAccessibility();
}

} // namespace ui
