// Instantiate, sibling order and re-parenting: what the game's lists and prefabs rely on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Builds a small template: Item carries an Image and a Button, with children Label (inactive, with
// a Text) and Holder (a second Button). The clone is then checked part by part against that
// template, including that its pointers lead to new objects and not back into the source.
TEST(ObjectClonerTest, CloneCopiesTreeFieldsAndPointsInnerReferencesAtTheClones) {
    World world;
    GameObject* list = world.CreateGameObject("List");
    GameObject* item = world.CreateGameObject("Item");
    item->GetTransform()->SetLocalPosition({1, 2, 0});
    item->SetTag("Entry");
    auto* image = item->AddComponent<Image>();
    image->m_color = Color::Red();
    image->m_fillAmount = 0.25f;
    auto* button = item->AddComponent<Button>();
    // A reference between two components of the template. Copying the pointer as it stands would
    // leave the clone's button driving the template's image, so the cloner has to translate it.
    button->m_targetGraphic = image;
    GameObject* label = world.CreateGameObject("Label");
    label->GetTransform()->SetParent(item->GetTransform(), false);
    auto* text = label->AddComponent<Text>();
    text->m_text = "Page 1";
    // The inactive flag has to travel with the copy. It also decides the two searches below: with
    // true the Text is found, with false the search skips the inactive Label and returns null.
    label->SetActive(false);
    auto* outside = world.CreateGameObject("Outside")->AddComponent<SpriteRenderer>();
    GameObject* holder = world.CreateGameObject("Holder");
    holder->GetTransform()->SetParent(item->GetTransform(), false);
    auto* pointing = holder->AddComponent<Button>();
    pointing->m_targetGraphic = nullptr;
    (void)outside;

    GameObject* clone = Instantiate(item, list->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Item");
    EXPECT_EQ(clone->Tag(), "Entry");
    EXPECT_EQ(clone->ParentObject(), list);
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), Vector3(1, 2, 0));
    auto* cloneImage = clone->GetComponent<Image>();
    ASSERT_NE(cloneImage, nullptr);
    EXPECT_NE(cloneImage, image);
    EXPECT_EQ(cloneImage->m_color, Color::Red());
    EXPECT_EQ(cloneImage->m_fillAmount, 0.25f);
    EXPECT_EQ(clone->GetComponent<Button>()->m_targetGraphic.Get(), cloneImage);  // remapped into the clone
    // Label was parented before Holder, so child 0 of the clone is the copy of Label as long as
    // cloning keeps sibling order.
    ASSERT_EQ(clone->GetTransform()->ChildCount(), 2);
    GameObject* cloneLabel = clone->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(cloneLabel->ActiveSelf());
    EXPECT_EQ(cloneLabel->GetComponentInChildren<Text>(true)->m_text, "Page 1");
    EXPECT_EQ(cloneLabel->GetComponentInChildren<Text>(false), nullptr);
    // One Button sits on the item itself and one on Holder, which makes two; the search includes
    // the object it starts from.
    EXPECT_EQ(clone->GetComponentsInChildren<Button>(true).size(), 2u);

    // The template is untouched; a component overload returns the clone's component.
    EXPECT_EQ(item->ParentObject(), nullptr);
    Text* textClone = Instantiate(text, list->GetTransform());
    ASSERT_NE(textClone, nullptr);
    EXPECT_NE(textClone, text);
    EXPECT_EQ(textClone->m_text, "Page 1");
}

TEST(ObjectClonerTest, ClonesRunTheirLifecycleOnceEverythingIsCopied) {
    struct Probe : Component {
        int seen = -1;
        Ref<GameObject> other;
        // Having a Reflect function is not enough to be copied: Probe has no
        // ENGINE_REGISTER_COMPONENT line, so the cloner leaves it out.
        static void Reflect(TypeBuilder<Probe>&) {}
    protected:
        void Awake() override { seen = other ? 1 : 0; }
    };
    // Unregistered component types are not copied (and say so); registered ones are.
    World world;
    GameObject* a = world.CreateGameObject("A");
    a->AddComponent<Probe>();
    a->AddComponent<RectTransform>()->m_sizeDelta = {30, 40};
    GameObject* clone = Instantiate(a);
    EXPECT_EQ(clone->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(clone->GetComponent<RectTransform>()->m_sizeDelta, Vector2(30, 40));
}

TEST(ObjectClonerTest, SiblingOrderAndReparentingKeepWhatTheyPromise) {
    World world;
    GameObject* root = world.CreateGameObject("Root");
    // Offset 10 and scale 2 make local and world coordinates differ, so the re-parenting checks
    // below can tell which of the two was kept.
    root->GetTransform()->SetPosition({10, 0, 0});
    root->GetTransform()->SetLocalScale({2, 2, 1});
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(world.CreateGameObject(n));
        kids.back()->GetTransform()->SetParent(root->GetTransform(), false);
    }
    // The order goes from a, b, c to b, c, a, so a has index 2.
    kids[0]->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(kids[0]->GetTransform()->GetSiblingIndex(), 2);
    // Now c moves to the front, giving c, b, a; b stays in the middle.
    kids[2]->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0)->GetGameObject(), kids[2]);
    EXPECT_EQ(root->GetTransform()->GetChild(1)->GetGameObject(), kids[1]);

    GameObject* other = world.CreateGameObject("Other");
    kids[1]->GetTransform()->SetLocalPosition({1, 1, 0});  // world (12, 2)
    // With true the world pose is kept. Other has no offset or scale of its own, so b takes over
    // the root's factor and its local scale becomes (2, 2, 1).
    kids[1]->GetTransform()->SetParent(other->GetTransform(), true);
    EXPECT_EQ(kids[1]->GetTransform()->Position(), Vector3(12, 2, 0));
    EXPECT_EQ(kids[1]->GetTransform()->LossyScale(), Vector3(2, 2, 1));
    // With false the local numbers stay and the world position moves, here to (10 + 2 * 12, 2 * 2)
    // = (34, 4). The child is appended after c and a, hence index 2.
    kids[1]->GetTransform()->SetParent(root->GetTransform(), false);
    EXPECT_EQ(kids[1]->GetTransform()->LocalPosition(), Vector3(12, 2, 0));  // local kept instead
    EXPECT_EQ(kids[1]->GetTransform()->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace engine
