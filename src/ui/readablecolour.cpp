#include "ui/readablecolour.h"

#include <algorithm>
#include <cmath>

namespace inkhaven::ui {
namespace {

// A fixed colour that reads at least this well is kept as it is (the message boxes' bold text
// needs less than ordinary text); one that must change is made to read as ordinary text needs.
constexpr double keptContrast = 3.0;
constexpr double enoughContrast = 4.5;

double channel(double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& fixed, const QColor& background) {
    if (contrastRatio(fixed, background) >= keptContrast)
        return fixed;
    const bool darkBackground = luminance(background) < 0.18;
    const QColor hsl = fixed.toHsl();
    // Lightness in small steps towards white or black; the hue and saturation stay.
    for (int step = 1; step <= 20; ++step) {
        const double lightness = darkBackground ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 20.0
                                                : hsl.lightnessF() * (20 - step) / 20.0;
        const QColor tried = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness));
        if (contrastRatio(tried, background) >= enoughContrast)
            return tried.toRgb();
    }
    return darkBackground ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace inkhaven::ui
