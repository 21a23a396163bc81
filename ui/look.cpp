#include "ui/look.h"

#include "ui/accessibility.h"
#include "ui/catalogue.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ui {
namespace {

// Metric-compatible with the Windows faces the layouts were drawn with: every text keeps to
// its box (checked by the tests). The system's default substitute is wider and overflows.
constexpr const char *kFace = "Liberation Sans";
constexpr Decipoints kDialogFontSize = 80;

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

void applyLook(QApplication &app)
{
    QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(fontFor(kDefaultFont));
    app.setWindowIcon(programIcon());
    installAccessibility();
}

} // namespace ui
