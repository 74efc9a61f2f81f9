/*
 * Builds the inventory window with its two scrolling columns and connects it to the main screen.
 * Build registers the entry templates, lays out the panel and columns, hides the content and, when
 * given a main view, lets Wire attach the ways to open it. Taps on a counter go to
 * MainView::ClickInventory, while links.openInventory finds the window through
 * InventoryView::Instance and shows the matching type. The templates have to be registered before
 * Column runs, because it instantiates one by path.
 */
#include "scenes/InventoryViewPrefab.h"

#include "data/GameConfig.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fishing/MainView.h"
#include "processing/InventoryItem.h"
#include "processing/InventoryView.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Vec2;
using FishingUi::Art;
using MoneyType = GameConfig::MoneyType;

constexpr float kColumnWidth = 380;
constexpr float kEntryHeight = 160;

// An entry: the picture fills it, the label sits at its lower right.
void BuildEntry(eng::GameObject& root) {
    // 20 narrower than the column, which leaves room for the list's padding of 10 on each side.
    eng::RectTransform::Of(root).SetSizeDelta({kColumnWidth - 20, kEntryHeight});
    auto* bg = root.AddComponent<eng::Image>();
    bg->sprite = UiSkin::PanelInner();
    bg->type = eng::Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* item = root.AddComponent<InventoryItem>();
    eng::GameObject* iconNode = UiBuild::Cover(&root, "Icon");
    // The offsets inset the icon from the entry's edges: 360 - 16 - 110 = 234 wide and 160 - 24 =
    // 136 high. The wide right margin is for the count.
    eng::RectTransform::Of(*iconNode).SetOffsetMin({16, 12});
    eng::RectTransform::Of(*iconNode).SetOffsetMax({-110, -12});
    auto* icon = iconNode->AddComponent<eng::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    item->icon = icon;
    eng::GameObject* labelNode = UiBuild::Node(&root, "Count", {110, 60});
    UiBuild::Place(labelNode, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {110, 60});
    item->countLabel = UiBuild::Label(labelNode, "Text", "X1", 44, UiSkin::kTitle, {110, 60}, {},
                                      eng::TextAnchor::MiddleRight, true);
}

// Builds one scrolling column and returns its hidden sample entry. The frame is 400 wide, so
// columns centred at -210 and 210 span -410 to -10 and 10 to 410, with 20 between them. `path` has
// to name a registered template, since the result of Find is dereferenced.
eng::Ref<InventoryItem> Column(eng::GameObject* panel, const char* name, float x, const char* path) {
    eng::Image* frame =
        UiBuild::Picture(panel, name, UiSkin::PanelInner(), {kColumnWidth + 20, 900}, {x, -40});
    frame->pixelsPerUnitMultiplier = 0.8f;
    auto* scroll = frame->gameObject()->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = UiBuild::Cover(frame->gameObject(), "Viewport");
    eng::RectTransform::Of(*viewport).SetOffsetMin({10, 10});
    eng::RectTransform::Of(*viewport).SetOffsetMax({-10, -10});
    viewport->AddComponent<eng::RectMask2D>();
    eng::GameObject* list = UiBuild::Node(viewport, "List", {});
    // Anchored along the viewport's top edge with its pivot there too, so the list takes the
    // viewport's width and grows downwards as the fitter sets its height from the entries.
    UiBuild::Place(list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = list->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->padding = {10, 10, 10, 10};
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    auto* fit = list->AddComponent<eng::ContentSizeFitter>();
    fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &eng::RectTransform::Of(*list);
    scroll->viewport = &eng::RectTransform::Of(*viewport);
    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(path), list);
    // The entry stays in the list as an inactive object, so it is not drawn as an item.
    templ->SetActive(false);
    return eng::Ref<InventoryItem>(templ->GetComponent<InventoryItem>());
}

// The main screen's counter of `type` takes a tap that opens the window.
void TapCounter(MainView& main, MoneyType type) {
    // Walks the tree with an explicit stack, and stops at the first object with the counter's
    // name; if none matches, nothing is changed. FishCount and FishMeatCount each get a call of
    // their own. Every call adds another Button, so it should run once per counter.
    std::vector<eng::GameObject*> stack{main.gameObject()};
    const std::string name = "Counter_" + std::to_string(static_cast<int>(type));
    while (!stack.empty()) {
        eng::GameObject* obj = stack.back();
        stack.pop_back();
        if (obj->name() == name) {
            // The picture has to be a raycast target, or the button added below would get no taps
            // through it.
            if (auto* image = obj->GetComponent<eng::Image>()) image->raycastTarget = true;
            // The handler holds a Ref, so a tap after the main view is gone does nothing.
            eng::Ref<MainView> view(&main);
            obj->AddComponent<eng::Button>()->onClick.AddListener([view, type] {
                if (view) view->ClickInventory(static_cast<int>(type));
            });
            return;
        }
        for (const auto& child : obj->children()) stack.push_back(child.get());
    }
}

void Wire(MainView& main) {
    main.links.openInventory = [](int type) {
        InventoryView* view = InventoryView::Instance();
        if (!view) return;
        // FishMeatCount opens the Food view; any other type opens Fish.
        view->Show(type == static_cast<int>(MoneyType::FishMeatCount) ? InventoryView::InventoryType::Food
                                                                      : InventoryView::InventoryType::Fish);
    };
    TapCounter(main, MoneyType::FishCount);
    TapCounter(main, MoneyType::FishMeatCount);
    // Unlike TapCounter, this walk does not stop at a match, so it covers the whole tree. It
    // follows children directly and so also reaches objects that are inactive, as the button is.
    std::vector<eng::GameObject*> stack{main.gameObject()};
    while (!stack.empty()) {
        eng::GameObject* obj = stack.back();
        stack.pop_back();
        // The bag button waits hidden until its window exists.
        if (obj->name() == "BtnInventory") obj->SetActive(true);
        for (const auto& child : obj->children()) stack.push_back(child.get());
    }
}

}  // namespace

InventoryView* InventoryViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    // The checks let Build run again without registering the paths twice. Both columns use the
    // same entry builder under separate paths.
    if (!eng::Templates::Has(kLeftPath)) eng::Templates::Register(kLeftPath, BuildEntry);
    if (!eng::Templates::Has(kRightPath)) eng::Templates::Register(kRightPath, BuildEntry);
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "InventoryCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "InventoryView");
    auto* view = root->AddComponent<InventoryView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, {940, 1160}, {0, 0});
    view->titleLabel = UiBuild::Label(p, "Title", "", 64, UiSkin::kTitle, {600, 100}, {0, 500},
                                      eng::TextAnchor::MiddleCenter, true);
    view->leftItem = Column(p, "Left", -210, kLeftPath);
    view->rightItem = Column(p, "Right", 210, kRightPath);
    view->leftItemPrefab = kLeftPath;
    view->rightItemPrefab = kRightPath;
    // Said over the empty columns: nothing caught (or scraped) yet.
    eng::Image* empty = FishingUi::Pill(p, "Empty", {760, 170}, {0, -40});
    view->emptyLabel = UiBuild::Label(empty->gameObject(), "Text", "", 40, eng::Color::White(), {720, 150}, {},
                                      eng::TextAnchor::MiddleCenter, true);
    // Starts hidden; the label inside it is handed to the view as emptyLabel.
    empty->gameObject()->SetActive(false);

    eng::Button* close = FishingUi::RoundButton(p, "BtnClose", Art("Image/ui/icon_close"), 110);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    eng::Ref<InventoryView> self(view);
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    // Hides the content, not the root that carries InventoryView, so the window starts closed.
    view->content->SetActive(false);
    // Without a main view the window is still built and returned, but no counter or button is
    // connected to it.
    if (main) Wire(*main);
    return view;
}
