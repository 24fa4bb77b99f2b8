/*
 * Shows that code can answer message boxes and input boxes in place of a person.
 */
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

TEST(PlatformDialogs, ResponderAnswersInsteadOfAPerson)
{
    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsNo);
    EXPECT_EQ(platform::ui::MsgBox("Delete the slab?", platform::ui::YesNo | platform::ui::Question), platform::ui::AnsNo);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().front(), "Delete the slab?");

    platform::ui::SetInputResponder([](const platform::ui::InputRequest& r, bool& ok) {
        ok = true;
        return r.defaultText + "1";
    });
    bool ok = false;
    EXPECT_EQ(platform::ui::InputBox("Name", "", "B", &ok), "B1");
    EXPECT_TRUE(ok);
    // The responder is set program-wide, so it is removed here; otherwise input boxes opened by
    // later tests would still get its answer.
    platform::ui::SetInputResponder(nullptr);
}
