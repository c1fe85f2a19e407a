// With "Override System Font" switched off in the settings file, controls keep the platform's
// font. The setting is read once per process: this program sets it before its first control.
#include <gtest/gtest.h>

#include "foundation/config/ini.h"
#include "tests/graphics/controls/ctl_fixture.h"

namespace {

using CtlFontOff = CtlModuleTest;

TEST_F(CtlFontOff, ResourceAndCreatedControlsKeepThePlatformsFont) {
    ASSERT_EQ(1, IniSetBoolean(eIniFileSettings, "System", "Override System Font", 0));
    ProbeWindow& window = make(resControls);
    LRCT rect{1400, 140, 1680, 1400};
    ASSERT_EQ(1, window.CtlCreate(40, WC_CHECKBOX, &rect, 0, "Plain"));
    const short ids[] = {idName, idBold, idList, idSizeBox, idSmall, idOk, idLabel, 40};
    for (short id : ids) {
        ASSERT_NE(NULL_WIN, ctl(window, id)) << id;
        EXPECT_EQ(NULL_FNTID, xvt_ctl_get_font(ctl(window, id))) << id;
        EXPECT_FALSE(widget(window, id)->font().bold()) << id;
    }
    // Read once: switching it on again changes nothing for this process.
    ASSERT_EQ(1, IniSetBoolean(eIniFileSettings, "System", "Override System Font", 1));
    ASSERT_EQ(1, window.CtlCreate(41, WC_CHECKBOX, &rect, 0, "Still plain"));
    EXPECT_EQ(NULL_FNTID, xvt_ctl_get_font(ctl(window, 41)));
}

} // namespace
