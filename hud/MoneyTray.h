// The player's money in the top-right tray, in full-width digits with a drop
// shadow. Each frame's change is applied at once in Update and shown as a
// change text beside the tray that rises (a gain) or sinks (a loss) for
// moneyChangeFrames (common/ScreenLayout.h).
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "engine/Font.h"
#include "engine/Tex.h"
#include "hud/MoneySub.h"
#include "sprites/Anime.h"
#include "sprites/TexFont.h"

#include <cstdint>
#include <memory>

class MoneyTray : public EngineObject {
public:
    // Rewrites the digits and signs in place while fullWidth is set; returns
    // the same text.
    String &ToFullWidth(String &text);
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Starts a change text in the lowest free record; a full pool drops it.
    void AttachActiveSub(int64_t delta);
    void PushSubOrder(int64_t index);
    void RemoveSubOrder(int64_t index);
    // Gathers a change for the next Update, capped from above only.
    void AddMoney(int64_t delta);
    int64_t GetMoney();
    void Update();
    void Draw(double viewX, double viewY);

    Array<MoneySub> subs;
    Array<int64_t> subOrder; // records in use, oldest first, then -1
    int64_t money = 0;
    int64_t moneyMax = 0;
    int64_t pending = 0;
    double subSpeed = 0.0;
    int64_t subLife = 0;
    double trayX = 0.0, trayY = 0.0;
    double trayHalfW = 0.0;
    double trayHalfH = 0.0;
    double subY = 0.0;
    std::unique_ptr<Anime> anime;
    std::unique_ptr<TexFont> textFont;
    Font font;
    int64_t fontSize = 0;
    int64_t fontOption = 0;
    Tex moneyTex;
    bool fullWidth = false;

private:
    Tex MakeText(String text);
};
