/*
 * Hands each message to the one shared handler, or to standard error while that is empty.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace platform {

namespace {
UserMessageHandler& Handler()
{
    // Made on first use, so code running during start-up may already call in.
    static UserMessageHandler handler;
    return handler;
}
} // namespace

UserMessageHandler SetUserMessageHandler(UserMessageHandler handler)
{
    UserMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void TellUser(const std::string& text)
{
    if (Handler()) Handler()(text);
    else std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace platform
