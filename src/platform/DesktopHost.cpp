#include "platform/DesktopHost.h"

#include <sstream>

#include "platform/Log.h"

void DesktopHost::Call(std::string_view method, const std::vector<Argument>& arguments) {
    std::ostringstream text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) text << ", ";
        std::visit([&text](const auto& value) { text << value; }, arguments[i]);
    }
    Log::Info("Host: ", method, "(", text.str(), ")");
}
