/*
 * Holds the pointer's position, mode and held block, and times the not-enough-money sign. Init
 * sets the numbers and LoadGraphics builds both animations; then each frame SetPos advances the
 * sign's timer, and Draw shows the pointer and, while the timer runs, the sign.
 */
#include "hud/Cursor.h"

#include "common/GameNumbers.h"

void Cursor::Init()
{
    halfW = 30.0;
    halfH = 30.0;
    mode = 100;
    heldBlockID = plainKind;
    noMoneyLength = 45;
    noMoneyOffsetX = 30.0;
    noMoneyOffsetY = -25.0;
    noMoneyHalfW = 25.0;
    noMoneyHalfH = 25.0;
}

void Cursor::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    pointer = std::make_unique<MotionAnime>();
    pointer->CreateAnime();
    pointer->SetTex(u"cursor.qvtex");
    pointer->InitMotion(2);
    pointer->Init(2, viewX, viewY, viewW, viewH);
    pointer->SetAnime(100, true, 1);
    pointer->AddFrame(100, 0.0, 0.0, 256.0, 256.0, 0.0, 300);
    pointer->SetAnime(200, true, 1);
    pointer->AddFrame(200, 0.0, 0.0, 256.0, 256.0, 0.0, 300);
    // Motion 100's two keys are equal, while motion 200's last key changes one value; Draw uses
    // 200.
    pointer->SetMotion(100, true);
    pointer->AddKey(100, 0.0, 0.0, 20.0, 20.0, 0.0, true, 1);
    pointer->AddKey(100, 0.0, 0.0, 20.0, 20.0, 0.0, true, 300);
    pointer->SetMotion(200, true);
    pointer->AddKey(200, 0.0, 0.0, 20.0, 20.0, 0.0, true, 1);
    pointer->AddKey(200, 0.0, 0.0, 20.0, 20.0, 0.628318530717958, true, 19);

    // 15 ticks of the sign, then 15 of an empty rectangle: the blink.
    noMoney = std::make_unique<Anime>();
    noMoney->SetTex(u"nomoney.qvtex");
    noMoney->Init(1, viewX, viewY, viewW, viewH);
    noMoney->SetAnime(100, true, 2);
    noMoney->AddFrame(100, 0.0, 0.0, 256.0, 256.0, 0.0, 15);
    noMoney->AddFrame(100, 0.0, 0.0, 0.0, 0.0, 0.0, 15);
}

void Cursor::SetMode(int64_t mode, double w, double h)
{
    this->mode = mode;
    // SetMode and SetHeldBlock share heldW and heldH, so the size from whichever is called later
    // stands.
    heldW = w;
    heldH = h;
}

void Cursor::SetHeldBlock(int64_t blockID, double w, double h)
{
    heldBlockID = blockID;
    heldW = w;
    heldH = h;
}

void Cursor::ShowNoMoney()
{
    noMoneyTime = 0;
    noMoneyShown = true;
}

int64_t Cursor::GetMode()
{
    return mode;
}

int64_t Cursor::GetHeldBlockID()
{
    return heldBlockID;
}

void Cursor::SetPos(double x, double y)
{
    this->x = x;
    this->y = y;
    // After ShowNoMoney, 45 calls take the timer from 0 to 45, and the next call hides the sign.
    if (noMoneyShown && noMoneyTime < noMoneyLength) {
        noMoneyTime += 1;
    } else {
        noMoneyShown = false;
    }
}

void Cursor::Draw(double viewX, double viewY)
{
    // Before LoadGraphics there is nothing to draw with.
    if (!pointer) {
        return;
    }
    // The centre is the mouse position plus the half size, so the top-left corner sits on the
    // mouse.
    pointer->Draw(200, pointerTime, pointerTime, x + halfW, y + halfH, halfW, halfH, 0.0, 1.0,
                  viewX, viewY);
    if (noMoneyShown) {
        noMoney->Draw(100, noMoneyTime, x + noMoneyOffsetX, y + noMoneyOffsetY, noMoneyHalfW,
                      noMoneyHalfH, 0.0, 1.0, viewX, viewY);
    }
}
