/*
 * Turns JSON screen descriptions into trees of UI game objects. The constructor loads the kit's
 * shared definitions and the icon names once; each parse then chains a screen's own colours,
 * styles and templates in front of them. FileReader expands templates and checks the nodes into a
 * ScreenNodeSpec tree, and Instantiate walks that tree to create objects and components. Because
 * the whole file is read before the first object is made, a faulty file throws ScreenError and
 * leaves nothing half built. The spec tree holds copies of what it needs, so it can outlive the
 * definitions and be instantiated repeatedly.
 */
#include "frontend/ScreenLoader.hpp"

#include "core/ContentFile.hpp"
#include "frontend/ClosesOnBack.hpp"
#include "frontend/Localization.hpp"
#include "frontend/SceneLink.hpp"
#include "frontend/ScreenRow.hpp"
#include "platform/engine/Find.hpp"
#include "platform/serial/JsonDom.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

using eng::JsonValue;
using Kind = eng::JsonValue::Kind;

ScreenError::ScreenError(std::string file, std::size_t line, std::string node, const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + (node.empty() ? "" : node + ": ") +
                         problem),
      file_(std::move(file)), line_(line), node_(std::move(node)) {}

namespace {

// Sprites the renderers draw themselves rather than reading from the icon folder.
constexpr std::array<const char*, 4> kBuiltInSprites{"ui/white", "ui/circle", "ui/rounded", "ui/gradient-v"};

// Counts templates expanded inside one another, not levels of the node tree, so deeply nested
// plain nodes are not limited by it. A template that uses itself ends in an error here instead of
// recursing until the stack runs out.
constexpr int kMaxTemplateDepth = 16;
// Highest scene index a node may give, itself included.
constexpr int kMaxScene = 99;

// How a text looks. A style starts from these values and overrides the fields it mentions, so a
// style with just a colour still has size 44 and is centred.
struct TextLook {
    int size = 44;
    eng::Color color{0.95f, 0.95f, 0.98f, 1.0f};
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool outline = false;
};

// A reusable widget. Its node stays raw JSON because its parameters are unknown until a use
// supplies them, so a mistake inside the node comes to light when a screen uses the template, not
// when the definitions are read.
struct Template {
    std::string file;
    std::size_t line = 0;
    std::vector<eng::JsonMember> params; // a null default: the parameter must be given
    std::string slot;                    // where an instance's children go; empty: the template's root
    JsonValue node;
};

// Where an error is reported: the node's own line, or the use of the template it came from.
struct Site {
    std::string file;
    std::size_t line = 0;
    // Empty for nodes written directly in the file. With nested templates it keeps the outermost
    // name, which is the one found at the reported line.
    std::string viaTemplate;
};

// Matches the whole lower-case name. An unknown name gives nullopt, which StyleOf turns into an
// error with the right line.
std::optional<eng::TextAnchor> AnchorNamed(const std::string& s) {
    static const std::array<std::pair<const char*, eng::TextAnchor>, 9> kNames{{
        {"upper_left", eng::TextAnchor::UpperLeft},
        {"upper_center", eng::TextAnchor::UpperCenter},
        {"upper_right", eng::TextAnchor::UpperRight},
        {"middle_left", eng::TextAnchor::MiddleLeft},
        {"middle_center", eng::TextAnchor::MiddleCenter},
        {"middle_right", eng::TextAnchor::MiddleRight},
        {"lower_left", eng::TextAnchor::LowerLeft},
        {"lower_center", eng::TextAnchor::LowerCenter},
        {"lower_right", eng::TextAnchor::LowerRight},
    }};
    for (const auto& [name, a] : kNames)
        if (s == name) return a;
    return std::nullopt;
}

// Decides a node's "if", typically after a template parameter has been put in. Strings are judged
// by length alone, so "false" and "0" in quotes count as true, while an empty string, list or
// object counts as false.
bool Truthy(const JsonValue& v) {
    switch (v.kind) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return v.boolean;
    case Kind::Number:
        // Works on the number's text without converting it: "0" and "-0.0" have no character
        // outside the set and are false, while "0.5" is true because of its 5.
        return v.text.find_first_not_of("-0.eE+") != std::string::npos;
    case Kind::String:
        return !v.text.empty();
    case Kind::Array:
        return !v.items.empty();
    case Kind::Object:
        return !v.members.empty();
    }
    return false;
}

// Upper-case letters end a parameter name, so "$nX" is the parameter n followed by the letter X.
bool IsParamChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// One layer of named colours, styles and templates. The layers form a chain through raw pointers,
// so a layer must live as long as those in front of it are searched.
struct ScreenLoader::Definitions {
    const Definitions* next = nullptr; // the kit, under a screen's own definitions
    std::map<std::string, eng::Color> colors;
    std::map<std::string, TextLook> styles;
    std::map<std::string, Template> templates;

    // Searches the map chosen by the member pointer, layer by layer, and returns the first hit, so
    // a screen's own "title" style hides the kit's. The result points into that map and is null
    // when no layer has the name.
    template <class T>
    static const T* Look(const Definitions* d, std::map<std::string, T> Definitions::*m,
                         const std::string& name) {
        for (; d; d = d->next)
            if (auto it = (d->*m).find(name); it != (d->*m).end()) return &it->second;
        return nullptr;
    }
};

// One checked node, ready to be instantiated. It owns its children by value and holds colours and
// styles already resolved, so it needs neither the JSON nor the definitions any more. Node fills
// it; Instantiate and Find read it.
struct ScreenNodeSpec {
    std::string name;
    // For a node that came out of a template, the line of the use rather than the line in the
    // template.
    std::size_t line = 0;
    bool stretch = false;
    // Left, top, right, bottom, in the order Stretch is given them. Read when stretch is set.
    std::array<float, 4> margins{};
    // A node that gives an anchor without a size keeps the 100 by 100 here. These four are ignored
    // for a canvas or a stretched node.
    eng::Vec2 anchor{0.5f, 0.5f}, pivot{0.5f, 0.5f}, offset{}, size{100.0f, 100.0f};
    std::optional<int> canvas;
    float scale = 1.0f;

    enum class Draws { Nothing, Image, Icon, Text } draws = Draws::Nothing;
    std::string sprite;
    // Colour of whatever the node draws, texts included: Node copies the style's colour here
    // unless the node has its own tint, and Instantiate reads this field rather than look.color.
    eng::Color tint = eng::Color::White();
    float radius = 0.0f;
    bool taps = true;
    bool preserve = false;
    std::optional<eng::FillMethod> filled;
    // At most one of the two is given: text is shown as it stands, caption is a key into the
    // string table.
    std::string text, caption;
    TextLook look;

    bool button = false, buttonTint = true;
    // Like the slider's and back's names, a path relative to this node, such as "frame/icon",
    // checked to exist once the children have been read.
    std::string buttonTarget;
    bool group = false, groupBlocks = true, groupInteractable = true;
    float groupAlpha = 1.0f;
    bool slider = false;
    std::string sliderFill, sliderHandle;
    bool sliderInteractable = false;
    std::optional<std::string> back; // back closes this panel: by pressing this button below it ("" hides it)
    bool active = true;
    std::optional<int> scene;         // the scene this control leads to
    std::optional<eng::Vec2> rowCell; // children laid out in one centred row of cells this size
    float rowSpacing = 0.0f;
    std::vector<ScreenNodeSpec> children;

    // Follows a path of names downwards from this node. For "a/b" the first round takes "a" and
    // moves begin to 2, the second takes "b" and moves it to 4, past the end, which stops the
    // loop. Names are never empty in checked nodes, so an empty path or a trailing slash finds
    // nothing; in particular, an empty path does not return this node.
    const ScreenNodeSpec* Find(const std::string& path) const {
        const ScreenNodeSpec* at = this;
        std::size_t begin = 0;
        while (begin <= path.size() && at) {
            // Without a further slash find returns npos, and the min turns that into the end of
            // the path, so the last name needs no special case.
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, end - begin);
            const ScreenNodeSpec* next = nullptr;
            for (const ScreenNodeSpec& c : at->children)
                if (c.name == name) {
                    next = &c;
                    break;
                }
            at = next;
            begin = end + 1;
        }
        return at;
    }
};

namespace {

using Definitions = ScreenLoader::Definitions;
using NodeSpec = ScreenNodeSpec;

// Reads one file's definitions and nodes, failing with the file, line and node of the first problem.
class FileReader {
  public:
    // The string table and the icon set are held by reference and must outlive the reader; the
    // file name is its own copy, used in error messages.
    FileReader(std::string file, const StringTable& strings, const std::set<std::string>& icons)
        : file_(std::move(file)), strings_(strings), icons_(icons) {}

    JsonValue ParseDocument(const std::string& text) const {
        auto doc = eng::ParseJson(text);
        if (!doc) throw ScreenError(file_, 0, "", doc.error());
        if (doc.value().kind != Kind::Object) throw ScreenError(file_, 1, "", "expected an object");
        return std::move(doc).value();
    }

    // The order matters: styles may name colours, so the colours go in first. A colour may also
    // name one listed earlier in the same file or held in a layer behind it. The caller must have
    // linked defs.next beforehand, or names from the kit would be unknown here.
    void ReadDefinitions(const JsonValue& doc, Definitions& defs) const {
        if (const JsonValue* colors = Member(doc, "colors", Kind::Object))
            for (const auto& m : colors->members)
                defs.colors[m.name] = ColorOf(m.value, defs, {file_, m.value.line, {}}, "colors/" + m.name);
        if (const JsonValue* styles = Member(doc, "styles", Kind::Object))
            for (const auto& m : styles->members)
                defs.styles[m.name] = StyleOf(m.value, defs, "styles/" + m.name);
        if (const JsonValue* templates = Member(doc, "templates", Kind::Object))
            for (const auto& m : templates->members) {
                const std::string where = "templates/" + m.name;
                Expect(m.value, Kind::Object, {file_, m.value.line, {}}, where, "template");
                Template t;
                t.file = file_;
                t.line = m.value.line;
                if (const JsonValue* p = Member(m.value, "params", Kind::Object)) t.params = p->members;
                if (const JsonValue* s = Member(m.value, "slot", Kind::String)) t.slot = s->text;
                const JsonValue* node = Member(m.value, "node", Kind::Object);
                // The presence of a node is checked now, its content when the template is used.
                if (!node) throw ScreenError(file_, m.value.line, where, "a template needs a \"node\"");
                t.node = *node;
                defs.templates[m.name] = std::move(t);
            }
    }

    // Reads the top-level nodes, with an empty parent path and outside any template. A node whose
    // "if" is false yields nullopt and is left out of the result. The definitions must be complete
    // before this call, since templates and styles are resolved on the spot.
    std::vector<NodeSpec> ReadNodes(const JsonValue& doc, const Definitions& defs) const {
        const JsonValue* nodes = Member(doc, "nodes", Kind::Array);
        if (!nodes) throw ScreenError(file_, doc.line, "", "a screen needs \"nodes\"");
        std::vector<NodeSpec> out;
        for (const JsonValue& n : nodes->items)
            if (auto spec = Node(n, defs, "", std::nullopt, 0)) out.push_back(std::move(*spec));
        return out;
    }

  private:
    // An absent member gives null, which callers treat as "not given"; a member of another kind is
    // an error. Callers can therefore use the result's items, members or text without a kind test.
    const JsonValue* Member(const JsonValue& obj, const char* name, Kind kind) const {
        const JsonValue* v = obj.Find(name);
        if (v && v->kind != kind)
            throw ScreenError(file_, v->line, "",
                              std::string("\"") + name + "\" must be " +
                                  JsonValue{kind, false, {}, {}, {}, 0}.KindName());
        return v;
    }

    // The temporary JsonValue in the message exists just to obtain the readable name of the
    // expected kind.
    static void Expect(const JsonValue& v, Kind kind, const Site& site, const std::string& node,
                       const std::string& what) {
        if (v.kind != kind)
            throw ScreenError(site.file, site.line, node,
                              what + " must be " + JsonValue{kind, false, {}, {}, {}, 0}.KindName() +
                                  Via(site));
    }

    static std::string Via(const Site& site) {
        return site.viaTemplate.empty() ? "" : " (in template " + site.viaTemplate + ")";
    }

    [[noreturn]] static void Fail(const Site& site, const std::string& node, const std::string& problem) {
        throw ScreenError(site.file, site.line, node, problem + Via(site));
    }

    // The number is converted here from its text, so each use gets its own range check and error
    // message.
    static float Number(const JsonValue& v, const Site& site, const std::string& node,
                        const std::string& what) {
        if (v.kind != Kind::Number) Fail(site, node, what + " must be a number");
        float f = 0.0f;
        // Both tests are needed: ec reports a value that does not fit a float, such as 1e99, and
        // the end pointer shows whether the whole text was used. from_chars also ignores the
        // locale, so a decimal point is read the same everywhere.
        const auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), f);
        if (ec != std::errc() || end != v.text.data() + v.text.size())
            Fail(site, node, what + " is out of range");
        return f;
    }

    static eng::Vec2 Pair(const JsonValue& v, const Site& site, const std::string& node,
                          const std::string& what) {
        if (v.kind != Kind::Array || v.items.size() != 2) Fail(site, node, what + " must be [x, y]");
        return {Number(v.items[0], site, node, what), Number(v.items[1], site, node, what)};
    }

    // A string is looked up through the definition chain, and an array is read as components. The
    // colour is returned by value, so later changes to a palette entry do not reach nodes or
    // styles already read.
    static eng::Color ColorOf(const JsonValue& v, const Definitions& defs, const Site& site,
                              const std::string& node) {
        if (v.kind == Kind::String) {
            const eng::Color* c = Definitions::Look(&defs, &Definitions::colors, v.text);
            if (!c) Fail(site, node, "unknown colour \"" + v.text + "\"");
            return *c;
        }
        if (v.kind != Kind::Array || (v.items.size() != 3 && v.items.size() != 4))
            Fail(site, node, "a colour is a palette name or [r, g, b] or [r, g, b, a]");
        eng::Color c;
        c.r = Number(v.items[0], site, node, "red");
        c.g = Number(v.items[1], site, node, "green");
        c.b = Number(v.items[2], site, node, "blue");
        // Three components mean fully opaque.
        c.a = v.items.size() == 4 ? Number(v.items[3], site, node, "alpha") : 1.0f;
        return c;
    }

    static bool Flag(const JsonValue& v, const Site& site, const std::string& node, const std::string& what) {
        if (v.kind != Kind::Bool) Fail(site, node, what + " must be true or false");
        return v.boolean;
    }

    // Builds on the defaults of TextLook, not on a style of the same name in the kit: redefining a
    // style replaces it entirely. Unknown fields are errors, so a misspelt one cannot go
    // unnoticed.
    TextLook StyleOf(const JsonValue& v, const Definitions& defs, const std::string& where) const {
        const Site site{file_, v.line, {}};
        Expect(v, Kind::Object, site, where, "a style");
        TextLook look;
        for (const auto& m : v.members) {
            const Site at{file_, m.value.line, {}};
            if (m.name == "size")
                look.size = static_cast<int>(Number(m.value, at, where, "size"));
            else if (m.name == "color")
                look.color = ColorOf(m.value, defs, at, where);
            else if (m.name == "align") {
                // A value that is not a string takes the same path as an unknown name, so one
                // message covers both.
                const auto a = m.value.kind == Kind::String ? AnchorNamed(m.value.text) : std::nullopt;
                if (!a) Fail(at, where, "align is one of upper_left .. lower_right");
                look.align = *a;
            } else if (m.name == "bold")
                look.bold = Flag(m.value, at, where, "bold");
            else if (m.name == "wrap")
                look.wrap = Flag(m.value, at, where, "wrap");
            else if (m.name == "outline")
                look.outline = Flag(m.value, at, where, "outline");
            else
                Fail(at, where, "unknown style field \"" + m.name + "\"");
        }
        return look;
    }

    // A copy of `v` with "$param" strings replaced by the parameter's value, and "$param" inside longer
    // strings by its text.
    JsonValue Substitute(const JsonValue& v, const std::vector<eng::JsonMember>& params, const Site& site,
                         const std::string& node) const {
        // The copy is rebuilt from the inside out. Member values are replaced but member names are
        // not, so a parameter cannot supply a field's name. Since "with" objects of inner uses are
        // visited as well, a template can hand its own parameters on to the templates it uses.
        if (v.kind == Kind::Array || v.kind == Kind::Object) {
            JsonValue out = v;
            for (auto& item : out.items)
                item = Substitute(item, params, site, node);
            for (auto& m : out.members)
                m.value = Substitute(m.value, params, site, node);
            return out;
        }
        // Values without a dollar sign come back unchanged. Past this point the text has at least
        // one character, which the look at text[0] below relies on.
        if (v.kind != Kind::String || v.text.find('$') == std::string::npos) return v;
        // Finds a parameter by name, or fails. The returned reference points into params, which
        // outlives this call.
        auto param = [&](const std::string& name) -> const JsonValue& {
            for (const auto& p : params)
                if (p.name == name) return p.value;
            Fail(site, node, "unknown template parameter $" + name);
        };
        // A string that is nothing but one parameter takes over the value with its kind: "$cell"
        // given [80, 80] becomes an array, which a field such as "size" needs. The value is not
        // searched for further parameters, so a dollar sign in an argument stays as it is.
        if (v.text[0] == '$' && std::all_of(v.text.begin() + 1, v.text.end(), IsParamChar)) {
            JsonValue out = param(v.text.substr(1));
            out.line = v.line;
            return out;
        }
        JsonValue out = v;
        out.text.clear();
        // Splices parameters into a longer string: "$n/10" with n = 3 becomes "3/10". A dollar
        // sign here always starts a name, so "costs $5" asks for a parameter called 5 and fails
        // unless there is one.
        for (std::size_t i = 0; i < v.text.size(); ++i) {
            if (v.text[i] != '$') {
                out.text += v.text[i];
                continue;
            }
            std::size_t j = i + 1;
            while (j < v.text.size() && IsParamChar(v.text[j]))
                ++j;
            const JsonValue& p = param(v.text.substr(i + 1, j - i - 1));
            // Just strings and numbers have a text to insert; a flag, list or object has to fill
            // the whole string instead.
            if (p.kind != Kind::String && p.kind != Kind::Number)
                Fail(site, node, "$" + v.text.substr(i + 1, j - i - 1) + " is not a text here");
            out.text += p.text;
            // Steps to the last character of the name, since the loop's ++i then moves on to the
            // first one after it. For "$n/10" j is 2, so i becomes 1 and the slash is read next.
            i = j - 1;
        }
        return out;
    }

    // The template's node with the instance's parameters, its placement and its children put in.
    JsonValue Expand(const JsonValue& use, const Definitions& defs, const Site& site, const std::string& path,
                     std::string& templateName) const {
        // Node calls this after finding "use", so the pointer is not null here.
        const JsonValue* name = use.Find("use");
        Expect(*name, Kind::String, site, path, "use");
        const Template* t = Definitions::Look(&defs, &Definitions::templates, name->text);
        if (!t) Fail(site, path, "unknown template \"" + name->text + "\"");
        templateName = name->text;

        // A copy, so that arguments of this use do not change the defaults for the next one.
        std::vector<eng::JsonMember> params = t->params;
        if (const JsonValue* with = use.Find("with")) {
            Expect(*with, Kind::Object, site, path, "with");
            for (const auto& m : with->members) {
                auto it = std::find_if(params.begin(), params.end(),
                                       [&](const auto& p) { return p.name == m.name; });
                if (it == params.end())
                    Fail(site, path, "template " + templateName + " has no parameter " + m.name);
                it->value = m.value;
            }
        }
        // Runs after the arguments are in, so a null left here means a required parameter was not
        // given, or was given as null.
        for (const auto& p : params)
            if (p.value.kind == Kind::Null) Fail(site, path, "template " + templateName + " needs " + p.name);

        // Substitution comes before the instance's own fields and children are added. Those belong
        // to the user of the template, and a dollar sign in them is not looked up among this
        // template's parameters.
        JsonValue out = Substitute(t->node, params, {site.file, site.line, templateName}, path);
        // The instance places and names the widget; a stretch replaces a placement and the other way round.
        auto set = [&out](const std::string& key, const JsonValue& value) {
            for (auto& m : out.members)
                if (m.name == key) {
                    m.value = value;
                    return;
                }
            out.members.push_back({key, value});
        };
        auto drop = [&out](std::initializer_list<const char*> keys) {
            std::erase_if(out.members, [&](const eng::JsonMember& m) {
                return std::find(keys.begin(), keys.end(), m.name) != keys.end();
            });
        };
        // Without this an instance that sets "stretch" on a template with anchor and size would
        // end up with both kinds of placement, and the template's would not be replaced.
        if (use.Find("stretch")) drop({"anchor", "pivot", "offset", "size"});
        if (use.Find("anchor") || use.Find("size")) drop({"stretch"});
        // Just these fields pass from the use to the node; other differences between instances go
        // through "with". A field not given keeps the template's value, and "if" is carried over
        // so that it is tested on the expanded node.
        for (const char* key : {"name", "anchor", "pivot", "offset", "size", "stretch", "active", "group",
                                "button", "back", "if"})
            if (const JsonValue* v = use.Find(key)) set(key, *v);
        if (const JsonValue* kids = use.Find("children")) {
            Expect(*kids, Kind::Array, site, path, "children");
            JsonValue* slot = &out;
            std::size_t begin = 0;
            // Walks the slot path through the raw JSON, as the nodes have not been read yet. It
            // starts below the root, so an instance that renames the widget does not disturb it.
            // With an empty slot the loop is skipped and the children go to the root.
            while (!t->slot.empty() && begin <= t->slot.size()) {
                const std::size_t end = std::min(t->slot.find('/', begin), t->slot.size());
                const std::string part = t->slot.substr(begin, end - begin);
                JsonValue* found = nullptr;
                if (JsonValue* c = const_cast<JsonValue*>(slot->Find("children")))
                    for (JsonValue& item : c->items)
                        if (const JsonValue* n = item.Find("name"); n && n->text == part) found = &item;
                // Reported at the template's definition, not at the use, because the slot path is
                // written there.
                if (!found)
                    Fail({t->file, t->line, {}}, "templates/" + templateName, "no slot node " + t->slot);
                slot = found;
                begin = end + 1;
            }
            // The cast is allowed because slot points into out, a local that is not const; Find
            // merely returns a const pointer.
            JsonValue* into = const_cast<JsonValue*>(slot->Find("children"));
            if (!into) {
                slot->members.push_back({"children", JsonValue{Kind::Array, false, {}, {}, {}, kids->line}});
                // Taken after push_back, which may move the members and would leave an earlier
                // pointer dangling.
                into = &slot->members.back().value;
            }
            // Appended behind the children the template already has in that place.
            into->items.insert(into->items.end(), kids->items.begin(), kids->items.end());
        }
        return out;
    }

    // Reads one node and, recursively, its children. A "use" is expanded and read again as an
    // ordinary node. Returns nullopt when the node's "if" is false; problems throw. fromTemplate
    // is set for nodes produced by a template and fixes their reported position to the outermost
    // use.
    std::optional<NodeSpec> Node(const JsonValue& v, const Definitions& defs, const std::string& parentPath,
                                 std::optional<Site> fromTemplate, int depth) const {
        Site site = fromTemplate ? *fromTemplate : Site{file_, v.line, {}};
        const std::string here = parentPath.empty() ? "" : parentPath + "/";
        if (v.kind != Kind::Object) Fail(site, here + "?", "a node must be an object");
        const JsonValue* nameValue = v.Find("name");
        // The question mark stands in error messages for a node without a usable name.
        std::string path = here + (nameValue && nameValue->kind == Kind::String ? nameValue->text : "?");

        // The result may itself be a "use", when a template's node is built on another template;
        // the recursion expands that too, one level deeper. A name on the use is not required
        // here, since the template's node may supply it.
        if (v.Find("use")) {
            if (depth >= kMaxTemplateDepth) Fail(site, path, "templates nest too deep");
            std::string templateName;
            JsonValue expanded = Expand(v, defs, site, path, templateName);
            // Nested uses keep the first template's name, so name and line in the message both
            // describe the place the screen's author wrote.
            site.viaTemplate = site.viaTemplate.empty() ? templateName : site.viaTemplate;
            return Node(expanded, defs, parentPath, site, depth + 1);
        }
        // Tested before the checks on name and fields, so a node left out this way is not examined
        // further, nor are its children. Without an "if" the node is kept.
        if (const JsonValue* cond = v.Find("if"); cond && !Truthy(*cond)) return std::nullopt;
        // Slashes separate names in paths such as a button's target, so a name containing one
        // could not be found by Find.
        if (!nameValue || nameValue->kind != Kind::String || nameValue->text.empty() ||
            nameValue->text.find('/') != std::string::npos)
            Fail(site, path, "a node needs a \"name\" without '/'");

        NodeSpec n;
        n.name = nameValue->text;
        n.line = site.line;
        bool placed = false;
        for (const auto& m : v.members) {
            const JsonValue& f = m.value;
            const std::string& k = m.name;
            // Errors in a node written directly in the file point at the field's own line. Inside
            // a template the lines belong to another place, so the line of the use stays.
            if (!fromTemplate) site.line = f.line;
            // Known fields that need no work here: name and "if" are done, children are read after
            // the loop, and "note" is free text for people. They have to be listed, because an
            // unlisted field is an error.
            if (k == "name" || k == "if" || k == "note" || k == "children") {
            } else if (k == "anchor") {
                n.anchor = Pair(f, site, path, k);
                // The pivot follows the anchor unless given, so anchor [0, 1] alone pins the
                // node's own corner to that corner of its parent. Searching the whole node makes
                // the result independent of the order of the fields.
                if (!v.Find("pivot")) n.pivot = n.anchor;
                placed = true;
            } else if (k == "pivot") {
                n.pivot = Pair(f, site, path, k);
            } else if (k == "offset") {
                n.offset = Pair(f, site, path, k);
            } else if (k == "size") {
                n.size = Pair(f, site, path, k);
                placed = true;
            } else if (k == "stretch") {
                n.stretch = true;
                if (f.kind == Kind::Number) {
                    n.margins.fill(Number(f, site, path, k));
                } else {
                    if (f.kind != Kind::Array || f.items.size() != 4)
                        Fail(site, path, "stretch is one margin or [left, top, right, bottom]");
                    for (std::size_t i = 0; i < 4; ++i)
                        n.margins[i] = Number(f.items[i], site, path, k);
                }
            } else if (k == "scale") {
                n.scale = Number(f, site, path, k);
            } else if (k == "canvas") {
                n.canvas = static_cast<int>(Number(f, site, path, k));
            } else if (k == "image") {
                Expect(f, Kind::String, site, path, k);
                n.draws = NodeSpec::Draws::Image;
                n.sprite = f.text;
                // An empty sprite name is allowed for an image, which then has no sprite to check;
                // an icon must name one.
                if (!n.sprite.empty()) CheckIcon(n.sprite, site, path);
            } else if (k == "icon") {
                Expect(f, Kind::String, site, path, k);
                n.draws = NodeSpec::Draws::Icon;
                n.sprite = f.text;
                CheckIcon(n.sprite, site, path);
            } else if (k == "tint") {
                n.tint = ColorOf(f, defs, site, path);
            } else if (k == "radius") {
                n.radius = Number(f, site, path, k);
            } else if (k == "taps") {
                // Checks the kind and nothing more. The value is applied after the loop, since
                // drawing a text or an icon changes the default and would overwrite it; "preserve"
                // works the same way.
                Flag(f, site, path, k);
            } else if (k == "preserve") {
                Flag(f, site, path, k);
            } else if (k == "filled") {
                Expect(f, Kind::String, site, path, k);
                if (f.text == "horizontal")
                    n.filled = eng::FillMethod::Horizontal;
                else if (f.text == "vertical")
                    n.filled = eng::FillMethod::Vertical;
                else if (f.text == "radial360")
                    n.filled = eng::FillMethod::Radial360;
                else
                    Fail(site, path, "filled is horizontal, vertical or radial360");
            } else if (k == "text") {
                Expect(f, Kind::String, site, path, k);
                n.text = f.text;
            } else if (k == "caption") {
                Expect(f, Kind::String, site, path, k);
                n.caption = f.text;
                CheckCaption(n.caption, site, path);
            } else if (k == "style") {
                Expect(f, Kind::String, site, path, k);
                const TextLook* look = Definitions::Look(&defs, &Definitions::styles, f.text);
                if (!look) Fail(site, path, "unknown style \"" + f.text + "\"");
                n.look = *look;
            } else if (k == "button") {
                n.button = true;
                if (f.kind == Kind::Object) {
                    if (const JsonValue* t = f.Find("target")) {
                        Expect(*t, Kind::String, site, path, "button target");
                        n.buttonTarget = t->text;
                    }
                    if (const JsonValue* t = f.Find("tint"))
                        n.buttonTint = Flag(*t, site, path, "button tint");
                } else if (!Flag(f, site, path, k)) {
                    // Lets an instance switch off the button its template provides. In the object
                    // form the node is a button without a further flag.
                    n.button = false;
                }
            } else if (k == "group") {
                Expect(f, Kind::Object, site, path, k);
                n.group = true;
                if (const JsonValue* a = f.Find("alpha")) n.groupAlpha = Number(*a, site, path, "alpha");
                if (const JsonValue* b = f.Find("blocks")) n.groupBlocks = Flag(*b, site, path, "blocks");
                if (const JsonValue* i = f.Find("interactable"))
                    n.groupInteractable = Flag(*i, site, path, "interactable");
            } else if (k == "slider") {
                Expect(f, Kind::Object, site, path, k);
                n.slider = true;
                const JsonValue* fill = f.Find("fill");
                if (!fill || fill->kind != Kind::String) Fail(site, path, "a slider names its \"fill\" node");
                n.sliderFill = fill->text;
                if (const JsonValue* h = f.Find("handle")) {
                    if (h->kind != Kind::String) Fail(site, path, "a slider's \"handle\" names its node");
                    n.sliderHandle = h->text;
                }
                if (const JsonValue* i = f.Find("interactable"))
                    n.sliderInteractable = Flag(*i, site, path, "slider interactable");
                for (const auto& sm : f.members)
                    if (sm.name != "fill" && sm.name != "handle" && sm.name != "interactable")
                        Fail(site, path, "unknown slider field \"" + sm.name + "\"");
            } else if (k == "back") {
                if (f.kind == Kind::String) {
                    if (f.text.empty()) Fail(site, path, "\"back\" names the close button, or is true");
                    n.back = f.text;
                } else if (Flag(f, site, path, k)) {
                    // An empty string means the panel's own button. With false the optional stays
                    // unset and the panel gets no ClosesOnBack.
                    n.back = std::string();
                }
            } else if (k == "active") {
                n.active = Flag(f, site, path, k);
            } else if (k == "scene") {
                const float scene = Number(f, site, path, k);
                // The range tests come first because converting a float beyond the range of int is
                // undefined. The last one rejects fractions: 2.5 becomes 2, which differs from
                // 2.5.
                if (scene < 0 || scene > kMaxScene || scene != static_cast<float>(static_cast<int>(scene)))
                    Fail(site, path, "scene is a scene index, 0 to " + std::to_string(kMaxScene));
                n.scene = static_cast<int>(scene);
            } else if (k == "row") {
                Expect(f, Kind::Object, site, path, k);
                const JsonValue* cell = f.Find("cell");
                if (!cell) Fail(site, path, "a row names the \"cell\" size of its children");
                n.rowCell = Pair(*cell, site, path, "cell");
                // Width and height must both be above zero.
                if (n.rowCell->x <= 0 || n.rowCell->y <= 0) Fail(site, path, "a row's cell has a size");
                if (const JsonValue* sp = f.Find("spacing"))
                    n.rowSpacing = Number(*sp, site, path, "spacing");
                for (const auto& rm : f.members)
                    if (rm.name != "cell" && rm.name != "spacing")
                        Fail(site, path, "unknown row field \"" + rm.name + "\"");
            } else {
                // Makes a misspelt field an error instead of a setting that silently has no
                // effect.
                Fail(site, path, "unknown field \"" + k + "\"");
            }
        }
        // The checks below concern the node as a whole, so they report its own line again, not
        // that of its last field.
        if (!fromTemplate) site.line = v.line;

        // These rules compare fields with one another, so they wait until the loop has seen them
        // all, in whatever order they were written.
        const bool hasText = v.Find("text") || v.Find("caption");
        if (hasText && n.draws != NodeSpec::Draws::Nothing)
            Fail(site, path, "a node draws one thing: an image, an icon or a text");
        if (v.Find("text") && v.Find("caption")) Fail(site, path, "a node has a text or a caption, not both");
        if (hasText) {
            n.draws = NodeSpec::Draws::Text;
            if (!v.Find("style")) Fail(site, path, "a text needs a \"style\"");
            // Texts let taps through to what lies behind them, unless "taps" says otherwise below.
            n.taps = false;
            if (!v.Find("tint")) n.tint = n.look.color;
        } else if (v.Find("style")) {
            Fail(site, path, "a style without a text");
        }
        // A tint alone draws a plain coloured image. Texts are already marked as such here, so a
        // tinted text stays a text.
        if (n.draws == NodeSpec::Draws::Nothing && v.Find("tint")) n.draws = NodeSpec::Draws::Image;
        if (n.draws == NodeSpec::Draws::Icon) {
            n.taps = false;
            n.preserve = true;
        }
        // The explicit values win over the defaults just set. The loop has already checked that
        // both are flags.
        if (const JsonValue* t = v.Find("taps")) n.taps = t->boolean;
        if (const JsonValue* p = v.Find("preserve")) n.preserve = p->boolean;
        // A canvas is the one kind of node that needs no placement of its own, and the next check
        // forbids giving it one.
        if (!n.canvas && !n.stretch && !placed) Fail(site, path, "a node needs anchor and size, or stretch");
        if (n.canvas && (n.stretch || placed))
            Fail(site, path, "a canvas fills the screen: no anchor, size or stretch");

        if (const JsonValue* kids = v.Find("children")) {
            Expect(*kids, Kind::Array, site, path, "children");
            for (const JsonValue& c : kids->items)
                if (auto child = Node(c, defs, path, fromTemplate, depth))
                    n.children.push_back(std::move(*child));
        }
        // Sibling names must differ or paths would be ambiguous. Children dropped by a false "if"
        // are not in the list, so two variants with the same name and opposite conditions are
        // fine.
        for (std::size_t i = 0; i < n.children.size(); ++i)
            for (std::size_t j = i + 1; j < n.children.size(); ++j)
                if (n.children[i].name == n.children[j].name)
                    Fail(site, path + "/" + n.children[i].name, "two children share this name");
        // These paths can be checked now that the children are in place. A node dropped by its
        // "if" does not count, so it cannot be a target, fill, handle or close button. Instantiate
        // uses the objects found at these paths without a null test and depends on this.
        if (!n.buttonTarget.empty() && !n.Find(n.buttonTarget))
            Fail(site, path, "the button's target " + n.buttonTarget + " is not a child node");
        if (n.slider && !n.Find(n.sliderFill))
            Fail(site, path, "the slider's fill " + n.sliderFill + " is not a child node");
        if (n.slider && !n.sliderHandle.empty() && !n.Find(n.sliderHandle))
            Fail(site, path, "the slider's handle " + n.sliderHandle + " is not a child node");
        // Only a named close button is checked; the empty string stands for the panel itself and
        // has no path.
        if (n.back && !n.back->empty()) {
            const NodeSpec* closer = n.Find(*n.back);
            if (!closer || !closer->button)
                Fail(site, path, "\"back\" names " + *n.back + ", which is not a button below it");
        }
        return n;
    }

    // Accepts the built-in names and those of the .svg files, written without folder or extension.
    void CheckIcon(const std::string& sprite, const Site& site, const std::string& path) const {
        if (std::find(kBuiltInSprites.begin(), kBuiltInSprites.end(), sprite) != kBuiltInSprites.end())
            return;
        if (!icons_.count(sprite)) Fail(site, path, "unknown icon \"" + sprite + "\"");
    }

    // Demands a text in every language the table's entry has, so a missing translation shows up
    // when the screen is read, not when a player switches language.
    void CheckCaption(const std::string& key, const Site& site, const std::string& path) const {
        const Localized* texts = strings_.Find(key);
        if (!texts) Fail(site, path, "caption key \"" + key + "\" is not in the string table");
        for (std::size_t i = 0; i < texts->size(); ++i)
            if ((*texts)[i].empty())
                Fail(site, path, "caption key \"" + key + "\" has no text in language " + std::to_string(i));
    }

    std::string file_;
    const StringTable& strings_;
    const std::set<std::string>& icons_;
};

// Creates the object for one node, then its children, then the components that refer to them.
// Expects a spec that has passed Node, since it looks paths up without handling failure.
eng::GameObject* Instantiate(const NodeSpec& n, eng::GameObject* parent, const StringTable& strings) {
    eng::GameObject* go = eng::GameObject::Create(n.name, parent);
    go->transform.localScale = {n.scale, n.scale, 1.0f};
    // A canvas gets no RectTransform from here, just its sorting order; other nodes are either
    // stretched with margins or placed by anchor, pivot, size and offset.
    if (n.canvas) {
        go->AddComponent<eng::Canvas>()->sortingOrder = *n.canvas;
    } else {
        auto* rt = go->AddComponent<eng::RectTransform>();
        if (n.stretch) {
            rt->Stretch(n.margins[0], n.margins[1], n.margins[2], n.margins[3]);
        } else {
            // Both anchors on one point make sizeDelta the node's actual size rather than a
            // difference from its parent's.
            rt->anchorMin = rt->anchorMax = n.anchor;
            rt->pivot = n.pivot;
            rt->sizeDelta = n.size;
            rt->SetAnchoredPosition(n.offset);
        }
    }
    using Draws = NodeSpec::Draws;
    if (n.draws == Draws::Image || n.draws == Draws::Icon) {
        auto* img = go->AddComponent<eng::Image>(n.sprite);
        img->color = n.tint;
        img->cornerRadius = n.radius;
        img->raycastTarget = n.taps;
        img->preserveAspect = n.preserve;
        if (n.filled) {
            img->type = eng::ImageType::Filled;
            img->fillMethod = *n.filled;
        }
    } else if (n.draws == Draws::Text) {
        auto* t = go->AddComponent<eng::Text>();
        t->fontSize = n.look.size;
        t->color = n.tint;
        t->alignment = n.look.align;
        t->bold = n.look.bold;
        t->wrap = n.look.wrap;
        t->outline = n.look.outline;
        t->raycastTarget = n.taps;
        if (n.caption.empty())
            t->text = n.text;
        else
            ScreenLoader::Localize(t, strings, n.caption);
    }
    // Children come before the button, slider and back steps, which look up objects below this
    // one. Their order in the file is the order of creation.
    std::vector<eng::GameObject*> kids;
    for (const NodeSpec& c : n.children)
        kids.push_back(Instantiate(c, go, strings));
    // The reader has checked that these paths name nodes below this one.
    auto below = [&](const std::string& path) { return eng::FindChild(go, path); };
    if (n.button) {
        auto* b = go->AddComponent<eng::Button>();
        b->tintByState = n.buttonTint;
        if (!n.buttonTarget.empty()) b->targetGraphic = below(n.buttonTarget)->GetComponent<eng::Graphic>();
    }
    if (n.slider) {
        auto* s = go->AddComponent<eng::Slider>();
        s->interactable = n.sliderInteractable;
        s->fillRect = below(n.sliderFill)->GetComponent<eng::RectTransform>();
        if (!n.sliderHandle.empty())
            s->handleRect = below(n.sliderHandle)->GetComponent<eng::RectTransform>();
        s->SetValueWithoutNotify(1.0f);
    }
    // Has to follow the button step: with an empty name the component is looked up on this very
    // object, and it must have been added by then.
    if (n.back) {
        // "back": true on a tap-to-close panel presses the panel itself.
        auto* closes = go->AddComponent<ClosesOnBack>();
        closes->close =
            n.back->empty() ? go->GetComponent<eng::Button>() : below(*n.back)->GetComponent<eng::Button>();
    }
    if (n.scene) go->AddComponent<SceneLink>()->scene = *n.scene;
    if (n.rowCell) {
        auto* row = go->AddComponent<eng::GridLayoutGroup>();
        row->cellSize = *n.rowCell;
        // A single row has no gap between rows, so the vertical spacing is 0.
        row->spacing = {n.rowSpacing, 0.0f};
        row->constraint = eng::GridConstraint::FixedRowCount;
        row->constraintCount = 1;
        row->childAlignment = eng::TextAnchor::MiddleCenter;
        // The grid lays the row out every frame once the scene runs (and closes it up over children
        // hidden later); until then the children stand where it will put them, centred in the node.
        ArrangeRow(go);
    }
    if (n.group) {
        auto* g = go->AddComponent<eng::CanvasGroup>();
        g->alpha = n.groupAlpha;
        g->blocksRaycasts = n.groupBlocks;
        g->interactable = n.groupInteractable;
    }
    // Hiding comes last, when the children and components have been set up.
    if (!n.active) go->SetActive(false);
    return go;
}

} // namespace

namespace {

std::string ReadScreenFile(const std::filesystem::path& path) {
    try {
        return ReadContentFile(path);
    } catch (const ContentError& e) {
        throw ScreenError(path.string(), 0, "", e.what());
    }
}

// Limits "uses" to lower-case letters, digits and underscores, which keeps separators and dots out
// of the path built from it. The kit is refused because it already lies under every screen.
bool IsScreenName(const std::string& name) {
    return !name.empty() && name != "kit" && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

// Collects the icon names, then reads the kit. Just the kit's definitions are taken; its layer has
// no next one and ends each lookup. An unreadable kit throws, so a loader that exists has its
// definitions.
ScreenLoader::ScreenLoader(const StringTable& strings, std::filesystem::path dir,
                           const std::filesystem::path& iconDir)
    : strings_(strings), dir_(std::move(dir)), kit_(std::make_unique<Definitions>()) {
    // An icon folder that cannot be opened gives an empty set instead of an exception here.
    // Screens naming an icon outside the built-in sprites then fail with "unknown icon".
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(iconDir, ec))
        if (entry.path().extension() == ".svg") icons_.insert(entry.path().stem().string());
    const std::filesystem::path kit = dir_ / "kit.json";
    std::string text;
    try {
        text = ReadContentFile(kit);
    } catch (const ContentError& e) {
        throw ScreenError(kit.string(), 0, "", e.what());
    }
    FileReader reader(kit.string(), strings_, icons_);
    reader.ReadDefinitions(reader.ParseDocument(text), *kit_);
}

// Uses the asset folder fixed at build time; the other constructor takes the folders as arguments.
ScreenLoader::ScreenLoader(const StringTable& strings)
    : ScreenLoader(strings, std::filesystem::path(TAPFORGE_ASSET_DIR) / "ui",
                   std::filesystem::path(TAPFORGE_ASSET_DIR) / "icons") {}

// Defined here, where Definitions is a complete type, because the unique_ptr that owns the kit has
// to delete it.
ScreenLoader::~ScreenLoader() = default;

// Reads a whole file into a nameless top spec whose children are the file's top-level nodes. The
// definition layers live on the stack for this call alone, which is enough because the specs copy
// what they use.
std::unique_ptr<ScreenNodeSpec> ScreenLoader::Parse(const std::string& file, const std::string& text) const {
    FileReader reader(file, strings_, icons_);
    const JsonValue doc = reader.ParseDocument(text);
    // "uses": another screen's colours, styles and templates, between this file's own and the kit's (a
    // screen that shows the same widgets as another, the boss fight those of the battle).
    Definitions shared;
    shared.next = kit_.get();
    Definitions local;
    local.next = kit_.get();
    if (const JsonValue* uses = doc.Find("uses")) {
        if (uses->kind != Kind::String || !IsScreenName(uses->text))
            throw ScreenError(file, uses->line, "", "\"uses\" names another screen file");
        const std::filesystem::path usedPath = dir_ / (uses->text + ".json");
        const std::string usedText = ReadScreenFile(usedPath);
        FileReader usedReader(usedPath.string(), strings_, icons_);
        const JsonValue usedDoc = usedReader.ParseDocument(usedText);
        // One level of borrowing is the limit. This also catches a file that names itself, as it
        // then has a "uses" of its own.
        if (usedDoc.Find("uses"))
            throw ScreenError(file, uses->line, "", "\"" + uses->text + "\" uses another screen itself");
        // Takes the definitions of the other screen and not its nodes. Its own styles can name the
        // kit's colours, since shared is already linked to the kit.
        usedReader.ReadDefinitions(usedDoc, shared);
        local.next = &shared;
    }
    // Comes after the link to shared is set, so this file's colours and styles can refer to
    // borrowed ones.
    reader.ReadDefinitions(doc, local);
    auto top = std::make_unique<NodeSpec>();
    top->children = reader.ReadNodes(doc, local);
    return top;
}

// Parses to the end before creating the first object. The file argument serves error messages and
// the Screen's name; nothing is read from disk for it, though a "uses" in the text still reads
// that file.
Screen ScreenLoader::BuildText(const std::string& file, const std::string& text,
                               eng::GameObject* parent) const {
    const std::unique_ptr<NodeSpec> top = Parse(file, text);
    std::vector<eng::GameObject*> roots;
    for (const NodeSpec& n : top->children)
        roots.push_back(Instantiate(n, parent, strings_));
    return Screen(file, std::move(roots));
}

Screen ScreenLoader::Build(const std::string& screen, eng::GameObject* parent) const {
    const std::filesystem::path path = dir_ / (screen + ".json");
    return BuildText(path.string(), ReadScreenFile(path), parent);
}

// Parses once and keeps the specs, so that single nodes can be built later without reading the
// file again. The conversion to shared_ptr<const> makes the tree read-only from here on.
std::shared_ptr<const ScreenPieces> ScreenLoader::Pieces(const std::string& screen) const {
    const std::filesystem::path path = dir_ / (screen + ".json");
    std::shared_ptr<const NodeSpec> top = Parse(path.string(), ReadScreenFile(path));
    return std::make_shared<const ScreenPieces>(path.string(), std::move(top), strings_);
}

// Builds one top-level node by name; nodes further down are not searched. An unknown name gives
// null and creates nothing.
eng::GameObject* BuildScreenNode(const ScreenNodeSpec& top, const std::string& name, eng::GameObject* parent,
                                 const StringTable& strings) {
    for (const NodeSpec& n : top.children)
        if (n.name == name) return Instantiate(n, parent, strings);
    return nullptr;
}

// Does the full reading and checking, then throws the result away. Returning normally means the
// screen parsed; the first problem throws.
void ScreenLoader::Check(const std::string& screen) const {
    const std::filesystem::path path = dir_ / (screen + ".json");
    Parse(path.string(), ReadScreenFile(path));
}

// Lists the .json files except the kit, which holds definitions and is not a screen. Directory
// order is unspecified, so the names are sorted to give the same list everywhere. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> ScreenLoader::ScreenNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != "kit")
            out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Copies the text of each language into a Localization component on the text's own object. It does
// not check the key; for screen files CheckCaption has done so before, and other callers must pass
// a key the table has.
void ScreenLoader::Localize(eng::Text* text, const StringTable& strings, const std::string& key) {
    auto* loc = text->gameObject()->AddComponent<Localization>();
    loc->text = text;
    for (int i = 0; i < Localization::kLanguages; ++i)
        loc->localization[static_cast<std::size_t>(i)] = strings.Get(key, i);
    // Shown as it will read once started, so a frame drawn before Start is not blank.
    text->text = loc->localization[0];
}
