/*
 * Follows scenes from file to teardown: fields and references are filled in, components wake,
 * start and update, templates are instantiated, and one scene replaces another. The test component
 * Probe writes a note to the journal at each of these steps, so the order of calls is checked by
 * comparing whole lists of notes. Changes to activity and destruction show at once, while Start
 * and a scene change requested within a frame come later, which is why many tests look both before
 * and after frames().
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;
using engine_test::Probe;

namespace {
using Notes = std::vector<std::string>;
}

TEST_F(EngineTest, SceneFileSetsEveryFieldKindAndResolvesPaths) {
    load("scenes/fields.json");
    const Probe& p = component<Probe>("Holder");
    EXPECT_EQ(p.tag, "P");
    EXPECT_EQ(p.number, 5);
    EXPECT_FLOAT_EQ(p.ratio, 0.25f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.tint, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(p.offset, (Vec2{3, 4}));
    EXPECT_EQ(p.side, HAlign::Right);
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(p.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p.tints.size(), 1u);
    EXPECT_EQ(p.tints[0], (Color{0, 1, 0, 1}));
    // "Item#1" is the second of the two siblings named Item.
    EXPECT_EQ(p.target.get(), &at("Root/Item#1"));
    EXPECT_NE(p.target.get(), &at("Root/Item"));
    // The size is asserted first, because indexing an empty vector below would be undefined.
    ASSERT_EQ(p.targets.size(), 2u);
    EXPECT_EQ(p.targets[1].get(), &at("Root/Caption"));
    ASSERT_TRUE(p.label);
    EXPECT_EQ(p.label->text, "Hello");
    EXPECT_EQ(p.label->hAlign, HAlign::Left);
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0]->color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(p.tile.path, "templates/tile.json");
    ASSERT_EQ(p.tiles.size(), 1u);

    // Listeners run in scene order, each with its own argument.
    journal().clear();
    p.onFire.invoke();
    EXPECT_EQ(journal(), (Notes{"HitInt 9 P", "HitText hey P", "Hit P"}));
}

TEST_F(EngineTest, BadSceneDataIsLoggedAndTheRestLoads) {
    // The capture has to exist before the scene loads, since the errors are logged during loading.
    LogCapture log;
    load("scenes/fields.json");
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown component type NoSuchType"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Probe has no field bogus"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad value for Probe.number"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no object at path \"Root/Nowhere\""));
    const Probe& broken = component<Probe>("Broken");
    EXPECT_EQ(broken.tag, "B");
    // The refused value leaves number at 0, while tag in the same component is still set: one bad
    // field doesn't cost the others.
    EXPECT_EQ(broken.number, 0);
    EXPECT_FALSE(broken.target);
}

TEST_F(EngineTest, AwakeAllThenStartByStartOrderAndFileOrder) {
    load("scenes/lifecycle.json");
    // The hidden window's component is neither created nor started.
    EXPECT_EQ(journal(), (Notes{"Awake A", "Awake B", "Awake C", "Start B", "Start A", "Start C"}));
    // The scene was loaded by its file and not by an index from the scene list, so it has none.
    EXPECT_EQ(engine().scenes().activeBuildIndex(), -1);
}

TEST_F(EngineTest, HiddenObjectWakesWhenFirstShownAndUpdatesOnlyWhileShown) {
    load("scenes/lifecycle.json");
    frames(2);
    EXPECT_TRUE(notes("Awake W").empty());
    journal().clear();
    at("Window").setActive(true);
    EXPECT_EQ(journal(), (Notes{"Awake W"}));  // created at once, started before its first frame
    frames(2);
    EXPECT_EQ(notes("Start W").size(), 1u);
    // The first of the two frames both starts and updates the component, so two frames give two
    // updates.
    EXPECT_EQ(notes("Update W").size(), 2u);
    at("Window").setActive(false);
    frames(3);
    EXPECT_EQ(notes("Update W").size(), 2u);
    at("Window").setActive(true);
    frames(1);
    EXPECT_EQ(notes("Start W").size(), 1u);  // once only
    EXPECT_EQ(notes("Awake W").size(), 1u);
    // Two updates from the first showing and one from the second; the three hidden frames added
    // none.
    EXPECT_EQ(notes("Update W").size(), 3u);
}

TEST_F(EngineTest, DestroyedThingsReadAsEmpty) {
    load("scenes/fields.json");
    Probe& p = component<Probe>("Holder");
    // Copies of the handles are taken before the destruction, to show that each copy turns empty
    // and not only the fields in the component.
    Ref<Text> label = p.label;
    ObjectRef caption = p.targets[1];
    ASSERT_TRUE(label && caption);

    journal().clear();
    // Holder, with the Probe p, lies outside Root, so p can still be read after this.
    at("Root").destroy();
    EXPECT_FALSE(label);
    EXPECT_FALSE(caption);
    EXPECT_FALSE(p.target);
    EXPECT_EQ(engine().scenes().findPath("Root"), nullptr);
    frames(1);  // the memory goes at the end of the frame; the handles stay empty
    EXPECT_FALSE(label);
    EXPECT_EQ(label.get(), nullptr);

    // A component destroyed alone leaves its object and siblings.
    Ref<Probe> probe(&p);
    // Looked up before the component goes, so that the object can be checked without going through
    // p afterwards.
    GameObject& holder = at("Holder");
    p.destroy();
    EXPECT_FALSE(probe);
    EXPECT_EQ(holder.getComponent<Probe>(), nullptr);
    EXPECT_EQ(engine().scenes().findPath("Holder"), &holder);
    EXPECT_EQ(journal(), (Notes{"OnDestroy P"}));
}

TEST_F(EngineTest, TemplateInstancesKeepOrTakeTheirPlacement) {
    load("scenes/list.json");
    GameObject& content = at("List/Content");
    GameObject& bar = at("Bar");
    const Template tile{"templates/tile.json"};

    GameObject* kept = engine().instantiate(tile, &bar, InstanceMode::KeepLocalPlacement);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name(), "Tile");
    EXPECT_EQ(kept->parent(), &bar);
    // The local numbers come over from the template unchanged; only the parent they are measured
    // from is new.
    EXPECT_EQ(kept->placement().position, (Vec2{10, 20}));
    EXPECT_EQ(kept->placement().scale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(kept->placement().rotation, 30);
    // The placement is now relative to the new parent: its pivot sits 10, 20 off the bar's centre.
    const Rect barRect = bar.worldRect();
    const Vec3 pivot = kept->worldPosition();
    // World positions are in units of 192 reference units, hence the factor before comparing with
    // the rect.
    EXPECT_NEAR(pivot.x * 192, barRect.x + barRect.w / 2 + 10, 1e-3);
    EXPECT_NEAR(pivot.y * 192, barRect.y + barRect.h / 2 + 20, 1e-3);

    GameObject* laid = engine().instantiate(tile, &content, InstanceMode::TakeContainerLayout);
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->placement().position, (Vec2{0, 0}));
    EXPECT_EQ(laid->placement().scale, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(laid->placement().rotation, 0);
    // Position, scale and rotation are reset, but the size stays the template's own. The grid
    // overrides it all the same: the world rect below has the cell's 200 x 100, not 150 x 150.
    EXPECT_EQ(laid->placement().size, (Vec2{150, 150}));
    // The grid places it in its first cell.
    const Rect cell = laid->worldRect();
    EXPECT_EQ(cell, (Rect{240, 200, 200, 100}));

    // Paths inside a template are relative to its root.
    const Probe& probe = *laid->getComponent<Probe>();
    EXPECT_EQ(probe.target.get(), laid);
    ASSERT_TRUE(probe.label);
    EXPECT_EQ(probe.label->text, "A");
    // Both instances woke inside instantiate(), before any frame had run.
    EXPECT_EQ(notes("Awake tile").size(), 2u);
    EXPECT_TRUE(notes("Start tile").empty());  // started before the next frame
    frames(1);
    EXPECT_EQ(notes("Start tile").size(), 2u);

    LogCapture log;
    // A template that can't be loaded gives null and a logged error, so callers have to check the
    // result.
    EXPECT_EQ(engine().instantiate(Template{"templates/missing.json"}, &content), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing.json"));
}

TEST_F(EngineTest, ComponentsInChildrenComeInHierarchyOrder) {
    load("scenes/taps.json");
    GameObject& play = at("Play");
    // Play's own image, then its children's.
    std::vector<Image*> images = play.getComponentsInChildren<Image>();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(&images[0]->gameObject(), &play);
    EXPECT_EQ(&images[1]->gameObject(), &at("Play/Icon"));

    at("Play/Icon").setActive(false);
    // With the icon hidden only Play's own image is left; passing true brings the hidden ones back
    // in.
    EXPECT_EQ(play.getComponentsInChildren<Image>().size(), 1u);
    EXPECT_EQ(play.getComponentsInChildren<Image>(true).size(), 2u);
    EXPECT_EQ(play.getComponentInChildren<Text>()->text, "PLAY");

    // Reordering children changes the order.
    GameObject& label = at("Play/Label");
    label.setSiblingIndex(1);
    EXPECT_EQ(play.child(1), &label);
    EXPECT_EQ(engine().scenes().findByName("Icon", true), &at("Play/Icon"));
    EXPECT_EQ(engine().scenes().findByName("Icon"), nullptr);  // hidden
}

TEST_F(EngineTest, SceneChangeAppliesAfterTheFrameAndKeptObjectsSurvive) {
    // Outside a frame the load is done when the call returns, so the index can be read straight
    // away.
    ASSERT_TRUE(engine().scenes().loadScene(0));
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 0);
    // Sound is kept and has to outlive the change of scene; Menu is not, and goes with the old
    // scene.
    component<Probe>("Sound").Keep();
    Probe& menu = component<Probe>("Menu");

    // The bound operation requests the change in a frame and runs to its end.
    journal().clear();
    // The probe is passed as an argument instead of being captured: captures live in the lambda
    // object, which is gone after this statement, while the coroutine still runs later.
    menu.startSequence([](Probe& m) -> Sequence {
        co_await wait(0);
        m.invoke("GoTo", Arg::of(1));
    }(menu));
    frames(1);
    // The operation went on after its request, still in the old scene, which
    // went away at the end of the frame.
    EXPECT_EQ(journal(), (Notes{"after request 0 M", "OnDestroy M", "Awake B2", "Start B2"}));
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 1);
    EXPECT_EQ(engine().scenes().activeScene()->name(), "second");
    EXPECT_NE(engine().scenes().findPath("Sound"), nullptr);
    EXPECT_NE(engine().scenes().findByName("Sound"), nullptr);
    EXPECT_EQ(engine().scenes().findPath("Menu"), nullptr);

    EXPECT_TRUE(engine().scenes().loadScene("Lifecycle"));
    EXPECT_EQ(engine().scenes().activeBuildIndex(), -1);
    EXPECT_NE(engine().scenes().findPath("A"), nullptr);
    LogCapture log;
    // A load that fails returns false and logs an error.
    EXPECT_FALSE(engine().scenes().loadScene(7));
    EXPECT_FALSE(engine().scenes().loadScene("nowhere"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no scene with build index 7"));
}

TEST_F(EngineTest, ASceneThatForwardsInItsStartFinishesStartingFirst) {
    // No frame is run in this test: the forwarding scene and the one it asks for are both loaded
    // and started before loadScene() returns.
    ASSERT_TRUE(engine().scenes().loadScene(2));
    // Every Start of the forwarding scene ran, then the change.
    EXPECT_EQ(journal(), (Notes{"Awake F", "Awake L", "Start F", "after request 2 F", "Start L", "OnDestroy F",
                                "OnDestroy L", "Awake B2", "Start B2"}));
    // The request came from F's Start, yet L still got its own Start before either was destroyed,
    // and the scene that ends up active is the requested one.
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 1);
}
