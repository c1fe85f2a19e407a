/*
 * Geometry helpers and the selection operations that work directly on a design's element list.
 * Selection is a flag inside each element, so moving and deleting walk the whole list and leave
 * the order of the remaining elements alone. Orientation and snapping depend on no design and can
 * be used on bare points.
 */
#include "drw_design.h"

#include <algorithm>
#include <cstdlib>

bool DrwIsPart(DrwKind kind) {
    return kind == DrwKind::Resistor || kind == DrwKind::Capacitor || kind == DrwKind::Ground;
}

// An offset 10 to the right (v 0, h 10) with one turn gives v -10, h 0, which is up, because LPNT
// holds v first.
LPNT DrwOrient(LPNT offset, short turns, bool mirrored) {
    int32_t x = mirrored ? -offset.h : offset.h;
    int32_t y = offset.v;
    // The mask brings any count into 0 to 3, so 5 turns act as 1 and -1 as 3.
    for (short i = 0; i < (turns & 3); ++i) {
        // A quarter turn counter-clockwise takes right to up.
        const int32_t turned = y;
        y = -x;
        x = turned;
    }
    return LPNT{y, x};
}

int32_t DrwSnap(int32_t value) {
    const int32_t half = DrwGrid / 2;
    // Integer division cuts towards zero, so negatives are rounded as positives and negated: 62
    // gives 0, 63 gives 126 and -63 gives -126.
    return value >= 0 ? (value + half) / DrwGrid * DrwGrid : -((-value + half) / DrwGrid * DrwGrid);
}

LPNT DrwSnap(LPNT point) {
    return LPNT{DrwSnap(point.v), DrwSnap(point.h)};
}

void DrwDesign::Add(DrwElement element) {
    SelectNone();
    element.selected = true;
    elements.push_back(std::move(element));
}

bool DrwDesign::AnySelected() const {
    return std::any_of(elements.begin(), elements.end(),
                       [](const DrwElement& e) { return e.selected; });
}

void DrwDesign::SelectNone() {
    for (DrwElement& e : elements)
        e.selected = false;
}

void DrwDesign::SelectAll() {
    for (DrwElement& e : elements)
        e.selected = true;
}

void DrwDesign::DeleteSelected() {
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const DrwElement& e) { return e.selected; }),
                   elements.end());
}

void DrwDesign::MoveSelected(int32_t dv, int32_t dh) {
    auto clamp = [](int32_t value) {
        return std::max(-DrwCoordinateLimit, std::min(DrwCoordinateLimit, value));
    };
    for (DrwElement& e : elements) {
        if (!e.selected)
            continue;
        e.at = LPNT{clamp(e.at.v + dv), clamp(e.at.h + dh)};
        e.to = LPNT{clamp(e.to.v + dv), clamp(e.to.h + dh)};
    }
}

std::string DrwDesign::NextReference(const char* prefix) const {
    const std::string start = prefix;
    long highest = 0;
    for (const DrwElement& e : elements) {
        // Only parts count; a label that reads "R9" does not use up a number.
        if (!DrwIsPart(e.kind) || e.text.compare(0, start.size(), start) != 0)
            continue;
        const std::string digits = e.text.substr(start.size());
        // Six digits at most keep strtol within range. With R1 and R7 present the result is R8:
        // gaps are not filled.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        highest = std::max(highest, std::strtol(digits.c_str(), nullptr, 10));
    }
    return start + std::to_string(highest + 1);
}
