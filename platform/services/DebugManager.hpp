#pragma once
// The developer log: one manager, gated by its debug flag, forwarding to a logger.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class IDebugLogger {
  public:
    virtual ~IDebugLogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void LogWarning(const std::string& message) = 0;
    virtual void LogError(const std::string& message) = 0;
};

// Appends every message to text, which an on-screen text widget shows.
class MobileDebugLogger final : public IDebugLogger {
  public:
    void Log(const std::string& message) override;        // "{0} \n"
    void LogWarning(const std::string& message) override; // "<color = yellow>{0}</color> \n"
    void LogError(const std::string& message) override;   // "<color = red>{0}</color> \n"

    std::string text;
};

// Writes one line per message with a level prefix ("[info] ", "[warning] ", "[error] ").
class EditorDebugLogger final : public IDebugLogger {
  public:
    EditorDebugLogger(); // writes to stderr
    explicit EditorDebugLogger(std::ostream& out);
    void Log(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    void LogError(const std::string& message) override;

  private:
    std::ostream* out_;
};

// Composite formatting: "{n}" is replaced by args[n]; "{{" and "}}" are literal braces. A
// placeholder that is malformed or names a missing argument is kept as written.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

class DebugManager {
  public:
    // The live manager, or nullptr. The first manager created registers itself; a later one
    // leaves the registration alone. Destroying the registered one clears it.
    static DebugManager* Instance;
    // Instance, or a silent manager when none exists, so callers need no null checks.
    static DebugManager& Current();

    explicit DebugManager(std::shared_ptr<IDebugLogger> logger = nullptr, bool debug = false);
    ~DebugManager();
    DebugManager(const DebugManager&) = delete;
    DebugManager& operator=(const DebugManager&) = delete;

    void SetLogger(std::shared_ptr<IDebugLogger> logger) { logger_ = std::move(logger); }
    const std::shared_ptr<IDebugLogger>& Logger() const { return logger_; }

    void Log(const std::string& message);
    void LogWarning(const std::string& message);
    void LogError(const std::string& message);
    void LogFormat(std::string_view format, const std::vector<std::string>& args);
    template <class... Args> void LogFormat(std::string_view format, const Args&... args) {
        LogFormat(format, std::vector<std::string>{std::string(args)...});
    }

    // Messages are dropped while this is false.
    bool debug = false;

  private:
    std::shared_ptr<IDebugLogger> logger_;
};

} // namespace eng
