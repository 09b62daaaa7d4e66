#pragma once
// Screens described as data: assets/ui/<screen>.json is a tree of named nodes that this loader turns into
// objects with their rectangles, images, texts, buttons and groups. The shared kit (assets/ui/kit.json)
// holds the palette, the text styles and the templates of the widgets that repeat; a screen file may add
// its own. Scene builders then find the nodes by path and add the behaviour.
//
// A file may name another screen under "uses" to take its colours, styles and templates as well (one
// level: the used file uses none).
//
// Every node is placed one way: `anchor` (a point of the parent, 0..1 each way, y down), `pivot` (the
// node's own point put there; the anchor unless given), `offset` (canvas units from the anchor) and
// `size`; or `stretch`: [left, top, right, bottom] margins inside the parent (one number for all four).
//
// Loading checks the whole file before anything is built, so a bad file builds nothing; every error names
// the file, the line and the node.

#include "frontend/Screen.hpp"
#include "frontend/ScreenPieces.hpp"
#include "frontend/StringTable.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace eng {
class GameObject;
class Text;
struct JsonValue;
} // namespace eng

// A screen file that cannot be built. what() reads "<file>:<line>: <node path>: <problem>".
class ScreenError : public std::runtime_error {
  public:
    ScreenError(std::string file, std::size_t line, std::string node, const std::string& problem);
    const std::string& file() const { return file_; }
    std::size_t line() const { return line_; }
    const std::string& node() const { return node_; }

  private:
    std::string file_;
    std::size_t line_;
    std::string node_;
};

class ScreenLoader {
  public:
    // Screens of `dir` (kit.json and <screen>.json), captions from `strings`, icons named after the
    // .svg files of `iconDir`. Throws ScreenError when the kit itself is bad.
    ScreenLoader(const StringTable& strings, std::filesystem::path dir, const std::filesystem::path& iconDir);
    // The shipped screens: assets/ui and assets/icons.
    explicit ScreenLoader(const StringTable& strings);
    ~ScreenLoader();
    ScreenLoader(const ScreenLoader&) = delete;
    ScreenLoader& operator=(const ScreenLoader&) = delete;

    // Builds assets/ui/<screen>.json in the current build, its top nodes under `parent` (root objects when
    // null). Throws ScreenError and builds nothing when the file is bad.
    Screen Build(const std::string& screen, eng::GameObject* parent = nullptr) const;
    // The same from a text, `file` naming it in errors (tests, tools).
    Screen BuildText(const std::string& file, const std::string& text,
                     eng::GameObject* parent = nullptr) const;
    // The file read and checked once, for building its top nodes again and again (the pieces a fight
    // spawns). Throws ScreenError when the file is bad.
    std::shared_ptr<const ScreenPieces> Pieces(const std::string& screen) const;
    // Checks a screen file as Build would, building nothing.
    void Check(const std::string& screen) const;

    // The screen names of the folder (every .json but the kit), sorted.
    std::vector<std::string> ScreenNames() const;
    const std::filesystem::path& dir() const { return dir_; }
    const StringTable& strings() const { return strings_; }

    // Gives a text the four captions of `key`, shown in the stored language.
    static void Localize(eng::Text* text, const StringTable& strings, const std::string& key);

    struct Definitions; // palette, styles and templates of one file

  private:
    std::unique_ptr<ScreenNodeSpec> Parse(const std::string& file, const std::string& text) const;

    const StringTable& strings_;
    std::filesystem::path dir_;
    std::set<std::string> icons_;
    std::unique_ptr<Definitions> kit_;
};
