/*
 * Measures, places, hit-tests and draws a single menu control. The flags choose its look: draw
 * tests slider first, then flat together with playButton or bigButton, then plain flat, and falls
 * back to the framed strip. Label offsets are worked out ahead of drawing by the centring methods,
 * so these have to run again after a change of text, font or size. fitToStringSize does size and
 * offsets in one go.
 */
#include "CButton.h"

#include "CGame.h"
#include "KGraphic.h"
#include "KInput.h"

namespace {

// Screen positions are whole pixels, cut toward zero.
inline short px(float v) { return static_cast<short>(static_cast<int>(v)); }

KGraphic* tilesOf(CGame* game) { return game->graphic.images.getImage(static_cast<CImages::ImageName>(0)); }

// Icon 0 is the one selectButtonWithMouse sets on a hit; the picture buttons show their hover look
// only with that icon and the highlight together.
bool pointerOverClickable(CGame* game) { return static_cast<int>(game->mouseControl.getIcon()) == 0; }

} // namespace

CButton::CButton()
    : x(0), y(0), width(50), height(40), highlighted(false), visible(true), flat(false), darkBackdrop(false),
      underline(false), fitted(false), fitPadX(0), fitPadY(0), slider(false), sliderValue(0), action(BA_NONE),
      centerText(true), textOffsetX(0), textOffsetY(0), font(FONT_LARGE), shortCuts{IK_NONE, IK_NONE, IK_NONE},
      shortCutCount(0), showSolved(false), bigButton(false), playButton(false), specialText(false), specialA(0),
      specialB(0), fontColor{1, 1, 1} {}

CButton::~CButton() {}

void CButton::setFontColor(float r, float g, float b) {
    fontColor[0] = r;
    fontColor[1] = g;
    fontColor[2] = b;
}

// The offset is not clamped: a label wider than the button gets a negative one and starts left of
// it. Width 210 with a 100 px text gives 55 - 2 = 53.
void CButton::centerTextX(CGame* game) {
    short w = 0, h = 0;
    game->text.textsize(textKey, font, w, h, 5);
    textOffsetX = (width - w) * 0.5f - 2;
}

void CButton::centerTextY(CGame* game) { textOffsetY = (height - game->text.fontheight(font)) * 0.5f; }

// The size has to be set before the centring calls, which read it. With centerText off,
// textOffsetX stays as it was. The paddings are kept so that recenterX can repeat the fit.
void CButton::fitToStringSize(CGame* game, short padX, short padY) {
    short w = 0, h = 0;
    game->text.textsize(textKey, font, w, h, 5);
    width = static_cast<float>(w + padX);
    height = static_cast<float>(h + padY);
    centerTextY(game);
    if (centerText) centerTextX(game);
    fitted = true;
    fitPadX = padX;
    fitPadY = padY;
}

// The extra 20 px let a pointer just past either end still reach 0 or 100, since sliderClicked
// clamps the value.
bool CButton::inside(float mx, float my) {
    const float s = slider ? 20.0f : 0.0f;
    return x - s <= mx && mx <= x + width + s && y <= my && my <= y + height;
}

void CButton::placeMouse() {
    KInput::mousePointerTo(static_cast<long>(x + width * 0.5f), static_cast<long>(y + height * 0.5f));
}

bool CButton::setNextShortCut(InputKey key) {
    if (shortCutCount >= 3) return false;
    shortCuts[shortCutCount++] = key;
    return true;
}

// Takes the pointer position as a percentage of the width: x = 120, width = 250 and mouseX = 245
// give 50.
void CButton::sliderClicked(float mouseX, CGame* game) {
    float v = (mouseX - x) * 100.0f / width;
    if (v < 0) v = 0;
    if (v > 100) v = 100;
    sliderValue = v;
    game->menu.lastSliderValue = v;
}

void CButton::draw(CGame* game) {
    KGraphic* tiles = tilesOf(game);
    if (!tiles) return;
    const short X = px(x), Y = px(y), W = px(width);

    bool label = true;
    if (slider) {
        drawSliderButton(tiles);
        label = false;
    } else if (flat && playButton) {
        drawPlayButton(game, tiles);
        label = false;
    } else if (flat && bigButton) {
        drawBigButton(game, tiles);
        label = false;
    } else if (flat) {
        if (highlighted)
            tiles->drawRect(x, y, x + width, y + height, 0.3f, 0.6f, 0.9f, 1);
        else if (darkBackdrop)
            tiles->drawRect(x, y, x + width, y + height, 0.11f, 0.5f, 0.62f, 1);
    } else {
        // Framed strip, 44 px high whatever the height: caps, then middle
        // pieces of 16 px with the last one cut to fit.
        const float left = highlighted ? 281 : 221;
        const float right = highlighted ? 320 : 260;
        const float mid = highlighted ? 299 : 239;
        tiles->blitAlphaRect(left, 139, left + 20, 183, X, Y);
        // The right cap starts 24 px before the edge, so the strip ends 4 px inside the width.
        // With X = 60 and W = 210, L is 246: ten full pieces run from 80 to 240 and a cut one of 6
        // px closes the gap.
        const int L = X + W - 24;
        tiles->blitAlphaRect(right, 139, right + 20, 183, static_cast<short>(L), Y);
        for (int p = X + 20; p < L; p += 16) {
            if (p + 16 <= L) {
                tiles->blitAlphaRect(mid, 139, mid + 16, 183, static_cast<short>(p), Y);
                if (p + 16 >= L) break;
            } else {
                tiles->blitAlphaRect(mid, 139, mid + static_cast<float>(L - p), 183, static_cast<short>(p), Y);
                break;
            }
        }
    }

    if (label) {
        CText& text = game->text;
        text.setTextParams(underline, fontColor[0], fontColor[1], fontColor[2]);
        const short tx = px(x + textOffsetX), ty = px(y + textOffsetY);
        if (specialText)
            text.blitTextSpecial(tx, ty, textKey, specialA, specialB, font, 5, 1, false);
        else
            text.blitText(tx, ty, textKey, font, 5, 1, false);
        text.setTextParamsDefault();
    }

    if (showSolved) tiles->blitAlphaRect(51, 65, 86, 94, static_cast<short>(X + 23), static_cast<short>(Y + 17));
}

namespace {

// Lays pieces of up to 30 px from p toward end; the first is always issued.
void sliderRun(KGraphic* tiles, float sx, float sy, int p, int end, short y) {
    // An exact fit returns after its last full piece. A start at or past the end gives a single
    // piece of zero width.
    for (;;) {
        if (p + 30 <= end) {
            tiles->blitAlphaRect(sx, sy, sx + 30, sy + 20, static_cast<short>(p), y);
            if (p + 30 >= end) return;
            p += 30;
        } else {
            const int len = end - p > 0 ? end - p : 0;
            tiles->blitAlphaRect(sx, sy, sx + static_cast<float>(len), sy + 20, static_cast<short>(p), y);
            return;
        }
    }
}

} // namespace

void CButton::drawSliderButton(KGraphic* tiles) {
    const float v = sliderValue;
    const short X = px(x), Y = px(y);
    if (v == 0)
        tiles->blitAlphaRect(149, 128, 153, 148, X, Y);
    else
        tiles->blitAlphaRect(114, 128, 118, 148, X, Y);
    const short rightX = px(x + width - 4);
    if (v == 100)
        tiles->blitAlphaRect(149, 148, 153, 168, rightX, Y);
    else
        tiles->blitAlphaRect(145, 148, 149, 168, rightX, Y);
    // E is where the left run meets the right one. With x = 120, width = 250 and v = 50 it is 124
    // + 121 = 245, and both runs are 121 px long: four full pieces and one of 1 px.
    const int E = static_cast<int>((x + 4) + (width - 8) * (v / 100));
    sliderRun(tiles, 118, 128, px(x + 4), E, Y);
    sliderRun(tiles, 114, 148, E, rightX, Y);
    // The marker is left out at both ends, where a cap changes its look instead.
    if (v != 0 && v != 100) tiles->blitAlphaRect(200, 0, 202, 20, static_cast<short>(E - 1), Y);
}

void CButton::drawPlayButton(CGame* game, KGraphic* tiles) {
    const bool german = static_cast<int>(game->config.getLanguage()) == 2;
    const float sy = german ? 421 : 361;
    const bool tint = highlighted && pointerOverClickable(game);
    if (tint) tiles->setBlitColor(1, 1, 0, 1);
    tiles->blitAlphaRect(1, sy, 163, sy + 59, px(x), px(y));
    // The colour is set on the shared tile image and would tint later draws if it stayed.
    if (tint) tiles->setBlitColor(1, 1, 1, 1);
}

void CButton::drawBigButton(CGame* game, KGraphic* tiles) {
    const short X = px(x), Y = px(y);
    const bool hover = highlighted && pointerOverClickable(game);
    if (hover)
        tiles->blitAlphaRect(299, 361, 432, 495, X, Y);
    else
        tiles->blitAlphaRect(165, 361, 298, 495, X, Y);

    const bool german = static_cast<int>(game->config.getLanguage()) == 2;
    int x1 = 433, y1 = 360, x2 = 510, y2 = 391;
    switch (action) {
    case BA_OPTIONS:
        if (german) { x1 = 418; y1 = 34; x2 = 512; y2 = 60; }
        else { x1 = 418; y1 = 0; x2 = 510; y2 = 33; }
        break;
    case BA_INSTRUCTIONS:
        if (german) { x1 = 418; y1 = 141; x2 = 504; y2 = 205; }
        else { x1 = 418; y1 = 61; x2 = 497; y2 = 140; }
        break;
    case BA_FULLSCREEN:
        if (german) { x1 = 0; y1 = 129; x2 = 71; y2 = 189; }
        else { x1 = 433; y1 = 418; x2 = 511; y2 = 478; }
        break;
    case BA_QUIT:
        if (german) { x1 = 433; y1 = 392; x2 = 510; y2 = 417; }
        break;
    default:
        break;
    }
    // Centres the caption on a 117 px square and shifts it 3 px right: the starting 77 by 31
    // caption lands at X + 23, Y + 43.
    const int iw = x2 - x1, ih = y2 - y1;
    tiles->blitAlphaRect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2), static_cast<short>(X + (117 - iw) / 2 + 3),
                         static_cast<short>(Y + (117 - ih) / 2));
}
