/*
 * Passes developer messages from a manager to whichever logger it holds, and drops them when the
 * debug flag is off or there is no logger. Callers can reach the manager through a static pointer
 * that the constructor and destructor maintain without locking.
 */
#include "platform/services/DebugManager.hpp"

#include <iostream>

namespace eng {

void MobileDebugLogger::Log(const std::string& message) {
    text += message + " \n";
}
void MobileDebugLogger::LogWarning(const std::string& message) {
    text += "<color = yellow>" + message + "</color> \n";
}
void MobileDebugLogger::LogError(const std::string& message) {
    text += "<color = red>" + message + "</color> \n";
}

EditorDebugLogger::EditorDebugLogger() : out_(&std::cerr) {}
// Only the address is kept, so the stream must outlive the logger.
EditorDebugLogger::EditorDebugLogger(std::ostream& out) : out_(&out) {}
void EditorDebugLogger::Log(const std::string& message) {
    *out_ << "[info] " << message << '\n';
}
void EditorDebugLogger::LogWarning(const std::string& message) {
    *out_ << "[warning] " << message << '\n';
}
void EditorDebugLogger::LogError(const std::string& message) {
    *out_ << "[error] " << message << std::endl;
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is used.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // Stops taking digits once index passes args.size(), so a long number can't overflow.
            // With one argument, "{999}" stops after the first 9, finds no closing brace there and
            // is kept as written.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && index < args.size() + 1) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Also reached by a rejected placeholder: only its brace is copied, and the scan resumes
        // right after it.
        out += c;
        ++i;
    }
    return out;
}

DebugManager* DebugManager::Instance = nullptr;

DebugManager& DebugManager::Current() {
    if (Instance) return *Instance;
    // Constructing it registers it; undo that so a real manager can still take the slot.
    static DebugManager& silent = []() -> DebugManager& {
        static DebugManager m(nullptr, false);
        // Runs once, when Instance is null, so the slot returns to the value it had.
        Instance = nullptr;
        return m;
    }();
    return silent;
}

DebugManager::DebugManager(std::shared_ptr<IDebugLogger> logger, bool debug_)
    : debug(debug_), logger_(std::move(logger)) {
    if (!Instance) Instance = this;
}

DebugManager::~DebugManager() {
    // Another manager may hold the slot, and its registration must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void DebugManager::Log(const std::string& message) {
    if (debug && logger_) logger_->Log(message);
}
void DebugManager::LogWarning(const std::string& message) {
    if (debug && logger_) logger_->LogWarning(message);
}
void DebugManager::LogError(const std::string& message) {
    if (debug && logger_) logger_->LogError(message);
}
void DebugManager::LogFormat(std::string_view format, const std::vector<std::string>& args) {
    // The text is built only after the check, so dropped messages cost no formatting.
    if (debug && logger_) logger_->Log(FormatComposite(format, args));
}

} // namespace eng
