#pragma once
// Opening a web page in the system browser. Only addresses on the configured list that use https
// are ever opened; anything else is refused and reported, never handed to a program.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The addresses a build may open.
class UrlAllowList {
  public:
    UrlAllowList() = default;
    explicit UrlAllowList(std::vector<std::string> urls);

    void Add(std::string url);
    void Clear() { urls_.clear(); }
    // True when `url` is exactly one of the configured addresses and is a well-formed https
    // address (no blanks, control characters or quotes, a host after the scheme).
    bool Allows(std::string_view url) const;
    const std::vector<std::string>& urls() const { return urls_; }

    static bool IsSafeHttpsUrl(std::string_view url);

  private:
    std::vector<std::string> urls_;
};

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    // Opens `url` when the allow-list has it; false when refused or the browser could not be started.
    virtual bool Open(const std::string& url) = 0;
    UrlAllowList& allowList() { return allow_; }
    const UrlAllowList& allowList() const { return allow_; }

  protected:
    UrlAllowList allow_;
};

// Opens nothing; remembers what was asked (headless runs and tests).
class HeadlessUrlOpener final : public IUrlOpener {
  public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

  private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

// Starts `xdg-open URL` directly (no shell: the address is one argument of its own) and does not
// wait for the browser.
class DesktopUrlOpener final : public IUrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

  private:
    std::string program_;
};

// The process-wide opener; a HeadlessUrlOpener until the window build installs another.
class UrlOpener {
  public:
    static IUrlOpener& Get();
    // nullptr restores a fresh HeadlessUrlOpener. The allow-list of the old opener is not carried over.
    static void Set(std::unique_ptr<IUrlOpener> opener);
};

} // namespace eng
