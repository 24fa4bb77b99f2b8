#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

TEST(PlatformDialogs, ResponderAnswersInsteadOfAPerson)
{
    ui::ScopedMessageAnswers answers(ui::AnsNo);
    EXPECT_EQ(ui::MsgBox("Delete the slab?", ui::YesNo | ui::Question), ui::AnsNo);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().front(), "Delete the slab?");

    ui::SetInputResponder([](const ui::InputRequest& r, bool& ok) {
        ok = true;
        return r.defaultText + "1";
    });
    bool ok = false;
    EXPECT_EQ(ui::InputBox("Name", "", "B", &ok), "B1");
    EXPECT_TRUE(ok);
    ui::SetInputResponder(nullptr);
}
