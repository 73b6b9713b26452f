/*
 * Takes each entry of the type registry that has a create function, makes an instance and checks
 * its field names and its JSON dump. Components go further: they are attached to an object under
 * an inactive shelf, cloned with that object through Instantiate, and compared with the clone by
 * dumped text.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Instantiate.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

using RegistryTest = EngineFixture;

// Every registered type, engine and game alike, can be made by name, has uniquely named fields,
// dumps, and copies field for field.
TEST_F(RegistryTest, EveryRegisteredTypeIsMadeDumpedAndCopied) {
    GameObject* shelf = Make("Shelf");
    shelf->SetActive(false);  // nothing wakes: only the data is exercised
    int checked = 0;
    for (const auto& [name, info] : TypeRegistry::All()) {
        SCOPED_TRACE(name);
        if (!info.create)
            continue;
        std::unique_ptr<Object> made = info.create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(TypeRegistry::FindFor(*made), &info);

        FieldCollector fields;
        info.collectFields(*made, fields);
        std::set<std::string> names;
        for (const auto& f : fields.fields)
            EXPECT_TRUE(names.insert(f.name).second) << "field " << f.name << " twice";

        // Transform types are dumped unattached, since the holder made below already has a
        // transform of its own.
        if (info.kind != TypeKind::Component || name == "Transform" || name == "RectTransform") {
            EXPECT_TRUE(DumpObjectFields(*made).is_object());
            ++checked;
            continue;
        }
        GameObject* holder = Make(name, shelf);
        // release() passes ownership on to the holder, so made is null from here and later steps
        // use the returned pointer.
        auto* component = static_cast<Component*>(holder->AddComponentInternal(
            std::unique_ptr<Component>(static_cast<Component*>(made.release())), info.hooks, &info.name));
        Json before = DumpObjectFields(*component);
        GameObject* copy = Instantiate(holder, shelf->transform());
        ASSERT_NE(copy, nullptr);
        Component* copied = nullptr;
        for (const auto& c : copy->components()) {
            if (c->TypeName() == name)
                copied = c.get();
        }
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(DumpObjectFields(*copied).dump(), before.dump());
        ++checked;
    }
    // Without this, an empty or nearly empty registry would pass, as the loop would have nothing
    // to check.
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace dw::test
