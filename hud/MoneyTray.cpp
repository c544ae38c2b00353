/*
 * Holds the player's money and its tray on screen. Changes gather in pending through AddMoney and
 * are applied once per Update, which remakes the money text and starts a change text in a fixed
 * pool of records; subOrder lists the records in use, oldest first, so Draw can layer them.
 * LoadGraphics makes the first text from money, so Init goes first, and it loads the font every
 * text needs.
 */
#include "hud/MoneyTray.h"

#include "common/GameNumbers.h"
#include "common/HudSheets.h"
#include "common/ScreenLayout.h"
#include "engine/EngineText.h"
#include "hud/ClampedAdd.h"
#include "hud/UnitSwap.h"
#include "sprites/StillSprites.h"

namespace {

// The pool's size caps how many change texts show at once; AttachActiveSub drops any further one.
constexpr int64_t subNum = 100;

} // namespace

String &MoneyTray::ToFullWidth(String &text)
{
    if (!fullWidth) {
        return text;
    }
    // The digits and signs only.
    return SwapUnits(text, std::span(fullWidthUnits).first<digitAndSignUnits>());
}

void MoneyTray::Init()
{
    money = startMoney;
    moneyMax = 9999999999;
    subSpeed = moneyChangeSpeed;
    subLife = moneyChangeFrames;
    trayX = moneyTrayX;
    trayY = moneyTrayY;
    trayHalfW = moneyTrayHalfW;
    trayHalfH = moneyTrayHalfH;
    subY = moneyChangeTop;
    subs = Array<MoneySub>(static_cast<size_t>(subNum));
    subOrder = Array<int64_t>(subs.size());
    for (size_t i = 0; i < subs.size(); ++i) {
        subs[i].Init();
        subOrder[i] = -1;
    }
}

void MoneyTray::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    textFont = std::make_unique<TexFont>();
    textFont->MakeGlyphs(u"tandrisk.ttf", 256);
    // Set before the first MakeText, so even the starting money shows in full-width digits.
    fullWidth = true;
    font = Font::Load(u"tandrisk.ttf");
    fontSize = hudFontSize;
    fontOption = 2;
    moneyTex = MakeText(IToS(money));
    anime = MakeStillAnime(u"moneytray.qvtex", moneyTrayCells, viewX, viewY, viewW, viewH);
}

void MoneyTray::AttachActiveSub(int64_t delta)
{
    for (size_t i = 0; i < subs.size(); ++i) {
        MoneySub &sub = subs[i];
        if (sub.active) {
            continue;
        }
        sub.active = true;
        sub.time = 0;
        sub.y = subY;
        const auto index = static_cast<int64_t>(i);
        DbgLog(u"AttachActiveSub" + IToS(index));
        PushSubOrder(index);
        // The sign picks the text and its direction: 25 gives "+25" rising, -25 gives "-25" (the
        // minus comes from IToS) sinking; in the shown code only Update calls this, and only with
        // a non-zero change.
        if (0 < delta) {
            sub.tex = MakeText(u"+" + IToS(delta));
            sub.minus = 0;
        } else {
            sub.tex = MakeText(IToS(delta));
            sub.minus = 1;
        }
        return;
    }
}

void MoneyTray::PushSubOrder(int64_t index)
{
    // Draw reads the record each entry names: only pool indices go in.
    if (index < 0 || index >= static_cast<int64_t>(subs.size())) {
        return;
    }
    // The first -1 marks the end of the list, so the new index goes after every older one.
    for (int64_t &slot : subOrder) {
        if (slot == -1) {
            slot = index;
            return;
        }
    }
}

void MoneyTray::RemoveSubOrder(int64_t index)
{
    for (size_t i = 0; i < subOrder.size(); ++i) {
        if (subOrder[i] != index) {
            continue;
        }
        // Shifting the later entries left keeps the order and the -1 tail: removing 5 from [3, 5,
        // 7, -1] gives [3, 7, -1, -1].
        for (size_t j = i; j + 1 < subOrder.size(); ++j) {
            subOrder[j] = subOrder[j + 1];
        }
        subOrder.back() = -1;
        return;
    }
}

void MoneyTray::AddMoney(int64_t delta)
{
    // Several changes in one frame add up here, so they show as a single change text.
    pending = AddClamped(pending, delta);
    if (pending > moneyMax) {
        pending = moneyMax;
    }
}

int64_t MoneyTray::GetMoney()
{
    return money;
}

void MoneyTray::Update()
{
    if (pending != 0) {
        money = AddClamped(money, pending);
        if (money > moneyMax) {
            money = moneyMax;
        }
        moneyTex = MakeText(IToS(money));
        // The text shows the whole change, even where the cap held the money back.
        AttachActiveSub(pending);
        pending = 0;
    }
    for (size_t i = 0; i < subs.size(); ++i) {
        MoneySub &sub = subs[i];
        if (!sub.active) {
            continue;
        }
        // A record moves by subSpeed in subLife Updates, counting the one that started it, and is
        // freed on the next: with subLife 3 it moves in Updates 1 to 3 and goes inactive in the
        // 4th.
        if (sub.time < subLife) {
            sub.time += 1;
            sub.y = sub.minus == 0 ? sub.y - subSpeed : sub.y + subSpeed;
        } else {
            // The texture stays until the record is used again.
            sub.active = false;
            RemoveSubOrder(static_cast<int64_t>(i));
        }
    }
}

void MoneyTray::Draw(double viewX, double viewY)
{
    // Before LoadGraphics there is nothing to draw with.
    if (!anime) {
        return;
    }
    anime->Draw(moneyTrayPicture, 0, trayX, trayY, trayHalfW, trayHalfH, 0.0, 1.0, viewX, viewY);
    const double moneyW = moneyTex.Width();
    const double moneyH = moneyTex.Height();
    // Shadow first, black and offset by moneyShadowOffset, then the white text over it; both end
    // moneyTextInset left of the tray's right edge and are centred on trayY.
    moneyTex.Draw(0.0, 0.0, moneyW, moneyH,
                  trayX + trayHalfW - moneyW + moneyShadowOffset - moneyTextInset,
                  trayY - moneyH * 0.5 + moneyShadowOffset, 0.0, 0.0, 0.0, 1.0);
    moneyTex.Draw(0.0, 0.0, moneyW, moneyH, trayX + trayHalfW - moneyW - moneyTextInset,
                  trayY - moneyH * 0.5, 1.0, 1.0, 1.0, 1.0);
    // Oldest first, so newer texts lie on top.
    for (const int64_t index : subOrder) {
        if (index == -1) {
            break;
        }
        const MoneySub &sub = subs[static_cast<size_t>(index)];
        const double w = sub.tex.Width();
        const double h = sub.tex.Height();
        // Change texts line up on the tray's right edge at their own y, at 0.7 opacity.
        sub.tex.Draw(0.0, 0.0, w, h, trayX + trayHalfW - w + moneyChangeShadowOffset,
                     sub.y + moneyChangeShadowOffset, 0.0, 0.0, 0.0, 0.7);
        sub.tex.Draw(0.0, 0.0, w, h, trayX + trayHalfW - w, sub.y, 1.0, 1.0, 1.0, 0.7);
    }
}

Tex MoneyTray::MakeText(String text)
{
    return font.MakeTex(fontSize, ToFullWidth(text), fontOption);
}
