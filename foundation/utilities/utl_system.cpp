#include "foundation/utilities/utl_system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/paths/dir_data_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/utilities/utl_launch_p.h"
#include "window/toolkit/xvt.h"

namespace {

// Toolkit pixels to logical units: 1008 units per inch, 72 pixels per inch.
intptr_t Scaled(int32_t attribute) {
    const int64_t pixels = static_cast<int64_t>(xvt_vobj_get_attr(NULL_WIN, attribute));
    return static_cast<int32_t>(pixels * 1008 / 72);
}

intptr_t Attribute(int32_t attribute) {
    return xvt_vobj_get_attr(NULL_WIN, attribute);
}

// The design's memory figure, used when the system does not tell.
const uint32_t memoryFigure = 0x100000;

// The players tried in turn when none is configured: PipeWire's, PulseAudio's, ALSA's.
const char* const soundPlayers[] = {"pw-play", "paplay", "aplay"};

// The player to use: the program named by ZELKOR_SOUND_PLAYER when that is set (set and empty
// switches sound off), else the first of the usual desktop players that is installed.
std::string SoundPlayer() {
    const char* chosen = std::getenv("ZELKOR_SOUND_PLAYER");
    if (chosen) {
        return UtlProgramFind(chosen);
    }
    for (const char* player : soundPlayers) {
        std::string found = UtlProgramFind(player);
        if (!found.empty()) {
            return found;
        }
    }
    return std::string();
}

} // namespace

intptr_t UtlAttrGet(eUtlAttr attr) {
    switch (attr) {
    case eUtlAttrToolkit102:
        return Attribute(102);
    case eUtlAttrAppRecord:
        return Attribute(104);
    case eUtlAttrToolkit101:
        return Attribute(101);
    case eUtlAttrWindowBack:
        return Attribute(100);
    case eUtlAttrScreenHeight:
        return Scaled(400);
    case eUtlAttrScreenWidth:
        return Scaled(401);
    case eUtlAttrCascade408:
        return Scaled(408);
    case eUtlAttrCascade409:
        return Scaled(409);
    case eUtlAttrFrame501:
        return Scaled(501);
    case eUtlAttrFrame500:
        return Scaled(500);
    case eUtlAttrFrame503:
        return Scaled(503);
    case eUtlAttrFrame502:
        return Scaled(502);
    case eUtlAttrFrame505:
        return Scaled(505);
    case eUtlAttrFrame504:
        return Scaled(504);
    case eUtlAttrTitleHeight:
        return Scaled(506);
    case eUtlAttrMenuHeight:
        return Scaled(507);
    case eUtlAttrButtonFace:
    case eUtlAttrWindowText:
    case eUtlAttrHighlightText:
    case eUtlAttrHighlight:
    case eUtlAttrGrayText:
        return xvt_sys_color(static_cast<XVT_SYS_COLOR>(attr - eUtlAttrButtonFace));
    default:
        break;
    }
    if (attr >= eUtlAttrControl200 && attr <= eUtlAttrControl206) {
        return Scaled(200 + (attr - eUtlAttrControl200));
    }
    return 0;
}

eUtlOS UtlOS() {
    return eUtlOSNTOld;
}

uint32_t UtlMemoryFree() {
    // A fixed figure, whatever the machine has: RAM arrays were sized against it and stay
    // bounded by it.
    return memoryFigure;
}

void UtlSoundPlay(const char* name) {
    if (!name || !*name) {
        return;
    }
    DirPath dir;
    DirDataFileFolder(&dir, name);
    FilePath file(&dir, nullptr, nullptr, nullptr);
    file.FileFullNameSet(name);
    if (!file.FileExists()) {
        return;
    }
    const std::string player = SoundPlayer();
    if (player.empty()) {
        return;
    }
    UtlProgramLaunch(player, file.FileStringGet());
}
