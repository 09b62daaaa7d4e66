// The generic binary-stream reader on raw bytes: it either refuses with NrbfError or returns a
// document whose every reference resolves; any other exception, crash or sanitizer report is a finding.
#include "platform/serial/NrbfReader.hpp"

#include <cstddef>
#include <cstdint>

namespace {

// Touches everything the document hands out, so views into freed or foreign memory show up.
std::size_t Walk(const eng::NrbfDocument& doc) {
    std::size_t sum = 0;
    if (const eng::NrbfObject* root = doc.FindById(doc.RootId())) sum += root->offset;
    for (std::size_t i = 0; i < doc.ObjectCount(); ++i) {
        const eng::NrbfObject& o = doc.ObjectAt(static_cast<std::int32_t>(i));
        switch (o.kind) {
        case eng::NrbfObject::Kind::Class: {
            const eng::NrbfClassInfo& c = doc.ClassOf(o);
            sum += c.name.size();
            if (c.libraryId != 0 && !doc.LibraryName(c.libraryId)) __builtin_trap();
            for (const eng::NrbfMemberInfo& m : c.members)
                sum += m.name.size() + m.className.size();
            break;
        }
        case eng::NrbfObject::Kind::String:
            for (char ch : o.text)
                sum += static_cast<unsigned char>(ch);
            break;
        case eng::NrbfObject::Kind::PrimitiveArray:
            if (o.length > 0 && o.data) sum += o.data[0];
            break;
        case eng::NrbfObject::Kind::ObjectArray:
            sum += o.elementClass.size();
            break;
        }
        for (const eng::NrbfValue& v : o.values)
            if (v.kind == eng::NrbfValue::Kind::Reference || v.kind == eng::NrbfValue::Kind::Inline)
                sum += static_cast<std::size_t>(doc.Resolve(v).kind);
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const eng::NrbfDocument doc = eng::NrbfDocument::Parse({data, size});
        volatile std::size_t sink = Walk(doc);
        (void)sink;
    } catch (const eng::NrbfError&) {
    }
    return 0;
}
