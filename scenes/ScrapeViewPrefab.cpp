/*
 * Builds the scraping and help screens in code, along with the templates they draw on. Build
 * registers the stage, list entry and model templates first, then makes a world-space parent for
 * stages and a canvas for the widgets. A shared function template lays out what both screens need,
 * and each screen's builder adds its own parts before hiding the content. Widget callbacks hold
 * references that are tested before use. Both views share one stage parent, so clean-up has to
 * consider both of them.
 */
#include "scenes/ScrapeViewPrefab.h"

#include <fmt/format.h>

#include <vector>

#include "core/AreaManager.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/MainView.h"
#include "processing/CustomerManager.h"
#include "processing/HelpView.h"
#include "processing/ScrapeView.h"
#include "processing/ScrapeWord.h"
#include "scenes/FishingUi.h"
#include "scenes/ScrapeTemplates.h"
#include "scenes/SoftLight.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"

namespace {

using eng::Vec2;
using FishingUi::Art;

// The stage stands far from the sea so no sea object shares its view.
constexpr eng::Vec3 kStageAt{0, 5000, 0};
constexpr eng::Color kStageBack{0.42f, 0.70f, 0.78f, 1};
constexpr eng::Color kBoard{0.80f, 0.62f, 0.42f, 1};
constexpr eng::Color kTub{0.35f, 0.55f, 0.62f, 1};
// Size of a list entry's root; the selection ring is derived from it.
constexpr Vec2 kEntry{190, 190};
constexpr float kListY = -780;
constexpr int kStageDecorOrder = 5;
// Width the board picture is scaled to, equal to the width of the plain board used in its place.
constexpr float kBoardWidth = 16;

std::shared_ptr<eng::Sprite> WhiteSprite() {
    auto texture = eng::Assets::MadeTexture("ScrapeViewPrefab/white", [] {
        const uint8_t white[4] = {255, 255, 255, 255};
        return eng::Texture::Create(1, 1, white, "scrape_white");
    });
    eng::SpriteDef def;
    // One pixel per unit makes the sprite one unit square, so a scale set on its object is
    // directly its size: Decor with {16, 12} covers 16 by 12 units.
    def.pixelsPerUnit = 1;
    return eng::Sprite::Create(texture, def);
}

// A flat coloured rectangle. Its size is carried by the object's scale, so anything parented to it
// would be stretched by the same factors.
eng::GameObject* Decor(eng::GameObject* parent, const char* name, eng::Color color, eng::Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalScale({size.x, size.y, 1});
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(WhiteSprite());
    r->SetColor(color);
    r->SetSortingOrder(kStageDecorOrder);
    return go;
}

// The cutting board of the area's scraping table behind the fish; a plain board when it is missing.
eng::GameObject* Board(eng::GameObject* parent, int area) {
    auto sprite = FishingUi::Art(fmt::format("Image/scene/{0}/stage", area));
    if (!sprite) return Decor(parent, "ScrapObj", kBoard, {16, 10});
    eng::GameObject* go = eng::GameObject::Create("ScrapObj", parent);
    // One factor for both axes keeps the picture's proportions. A sprite 20 units wide gets 16 /
    // 20 = 0.8, and its height shrinks by the same 0.8.
    const float scale = kBoardWidth / sprite->size().x;
    go->transform().SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(kStageDecorOrder);
    return go;
}

// Fills the root of a stage. Everything made here hangs under that root, so destroying the root
// removes the whole stage, and ScrapeWord gets its parts through its fields, not by searching for
// names.
void BuildStage(eng::GameObject& root, int area) {
    auto* word = root.AddComponent<ScrapeWord>();
    eng::GameObject* cam = eng::GameObject::Create("ScrapeCamera", &root);
    // Set back along z from the board and models, which stay at the stage's own depth.
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->SetDepth(10);
    camera->SetBackgroundColor(kStageBack);
    camera->SetOrthographicSize(5);
    word->scrapeCamera = camera;
    word->modelParent = eng::GameObject::Create("ModelParent", &root);
    word->knifeParent = eng::GameObject::Create("KnifeParent", &root);
    // The board and the tub are both built whichever screen uses the stage; nothing here picks
    // between them.
    word->scrapObj = Board(&root, area);
    word->helpObj = Decor(&root, "HelpObj", kTub, {16, 12});
}

void BuildEntry(eng::GameObject& root) {
    eng::RectTransform::Of(root).SetSizeDelta(kEntry);
    auto* bg = root.AddComponent<eng::Image>();
    bg->sprite = UiSkin::Dot();
    bg->color = eng::Color::White();
    auto* button = root.AddComponent<eng::Button>();
    button->targetGraphic = bg;
    auto* item = root.AddComponent<FishItemUI>();
    // 24 larger than the entry both ways, 214 against 190, so a rim of 12 shows on each side.
    eng::Image* ring = UiBuild::Picture(&root, "Select", UiSkin::Dot(), {kEntry.x + 24, kEntry.y + 24}, {},
                                        FishingUi::kWarm);
    // The ring reaches past the button, so it must not catch touches itself.
    ring->raycastTarget = false;
    // First among the children, so the icon added next draws over it.
    ring->gameObject()->transform().SetSiblingIndex(0);
    item->select = ring->gameObject();
    item->icon = FishingUi::Icon(&root, "Icon", nullptr, {150, 150});
    eng::Ref<FishItemUI> self(item);
    button->onClick.AddListener([self] {
        if (self) self->OnClickItem();
    });
}

// Returns the scroll view and hands the entry pattern back through `templOut`, which must not be
// null.
eng::ScrollRect* FishList(eng::GameObject* parent, eng::GameObject** templOut) {
    eng::Image* bg = UiBuild::Picture(parent, "FishList", UiSkin::PanelInner(), {1000, 240}, {0, kListY});
    auto* scroll = bg->gameObject()->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = UiBuild::Node(bg->gameObject(), "Viewport", {960, 220});
    viewport->AddComponent<eng::RectMask2D>();
    eng::GameObject* content = UiBuild::Node(viewport, "Content", {960, 220});
    eng::RectTransform& crt = eng::RectTransform::Of(*content);
    // Anchor and pivot both sit at the middle of the left edge, so the row grows to the right as
    // entries are added and its start stays put.
    crt.SetAnchors({0, 0.5f}, {0, 0.5f});
    crt.SetPivot({0, 0.5f});
    crt.SetAnchoredPosition({0, 0});
    auto* row = content->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = eng::TextAnchor::MiddleLeft;
    auto* fitter = content->AddComponent<eng::ContentSizeFitter>();
    // The row's width follows its entries. At 190 an entry with gaps of 24, four take 832 and fit
    // the 960 viewport, while five take 1046 and need scrolling.
    fitter->horizontalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &crt;
    scroll->viewport = &eng::RectTransform::Of(*viewport);
    scroll->horizontal = true;
    scroll->vertical = false;
    // The result of Find is dereferenced directly, so the entry template has to be registered
    // before this runs; Build does that ahead of both screens.
    eng::GameObject* templ = eng::Instantiate(*eng::Templates::Find(ScrapeView::kFishItemPath), content);
    // The pattern sits inside the row itself, so it is switched off to keep it from appearing as
    // an entry.
    templ->SetActive(false);
    *templOut = templ;
    return scroll;
}

// The stage's touch area: presses and releases go to `down` / `up`.
void StageArea(eng::GameObject* parent, std::function<void()> down, std::function<void()> up) {
    // Fully transparent and without a picture: the image is there to give the trigger an area that
    // can be touched.
    eng::Image* area = UiBuild::Picture(parent, "Stage", nullptr, {1080, 1300}, {0, 60}, eng::Color::Clear());
    auto* trigger = area->gameObject()->AddComponent<eng::EventTrigger>();
    // The event data is dropped, so the views learn that a press began or ended but not where.
    trigger->onDown = [down](eng::PointerEventData&) { down(); };
    trigger->onUp = [up](eng::PointerEventData&) { up(); };
}

eng::Slider* Zoom(eng::GameObject* parent) {
    eng::Slider* slider = eng::UIFactory::CreateSlider(parent, {420, 56});
    UiBuild::Place(slider->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {420, 56});
    // The range is set before the value, so the starting 1 is applied against the final limits.
    slider->SetRange(0.6f, 1.4f);
    slider->SetValueWithoutNotify(1);
    return slider;
}

eng::Text* LocalLabel(eng::GameObject* parent, const char* name, const char* key, int size, Vec2 box,
                      Vec2 pos) {
    // Created with empty text; Localise then supplies the wording for `key`.
    eng::Text* label = UiBuild::Label(parent, name, "", size, eng::Color::White(), box, pos,
                                      eng::TextAnchor::MiddleCenter, true);
    FishingUi::Localise(label, key);
    return label;
}

// What both stage screens have: the view on its own root, the stage's touch area, the name, the
// hint, the zoom slider and the close button. The content starts hidden.
template <class View>
View* StageScreen(eng::GameObject* canvas, const char* name, const char* tipKey) {
    // `View` has to offer the fields and handlers used below, such as content, slider, PointDown
    // and ClickClose. The view sits on the root and not on the content, so hiding the content
    // leaves the view's own object active. The hiding itself is left to the callers, once they
    // have added their widgets.
    eng::GameObject* root = UiBuild::Cover(canvas, name);
    auto* view = root->AddComponent<View>();
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    view->content = content;
    view->canvasGroup = content->AddComponent<eng::CanvasGroup>();
    eng::Ref<View> self(view);
    // Made before the other widgets, so the buttons and slider added later lie above it and get
    // their touches first.
    StageArea(
        content,
        [self] {
            if (self) self->PointDown();
        },
        [self] {
            if (self) self->PointUp();
        });
    eng::Image* namePill = FishingUi::Pill(content, "NamePill", {620, 110}, {0, 760});
    view->textName = UiBuild::Label(namePill->gameObject(), "TextName", "", 56, eng::Color::White(),
                                    {580, 96}, {}, eng::TextAnchor::MiddleCenter, true);
    eng::Image* tip = FishingUi::Pill(content, "TipObj", {900, 100}, {0, -470});
    LocalLabel(tip->gameObject(), "Text", tipKey, 40, {860, 90}, {});
    view->TipObj = tip->gameObject();
    eng::Slider* slider = Zoom(content);
    view->slider = slider;
    // Attached after Zoom has set the starting value, so building the screen reports no zoom
    // change.
    slider->onValueChanged.AddListener([self](float v) {
        if (self) self->OnSliderChange(v);
    });
    eng::Button* close = FishingUi::RoundButton(content, "BtnClose", Art("Image/ui/icon_close"), 120);
    FishingUi::Pin(close->gameObject(), {1, 1}, {-40, -200});
    close->onClick.AddListener([self] {
        if (self) self->ClickClose();
    });
    // Both screens name the same stage template.
    view->scrapeWordPrefab = ScrapeViewPrefab::kStagePath;
    return view;
}

ScrapeView* BuildScrape(eng::GameObject* canvas) {
    auto* view = StageScreen<ScrapeView>(canvas, "ScrapeView", "scrapetip");
    eng::GameObject* content = view->content.Get();
    eng::Ref<ScrapeView> self(view);
    eng::Image* countPill = FishingUi::Pill(content, "ScalePill", {360, 90}, {0, 650});
    // Placeholder text; the view gets the label to write the real count.
    view->textScale = UiBuild::Label(countPill->gameObject(), "TextScale", "0/0", 48, FishingUi::kWarm,
                                     {340, 80}, {}, eng::TextAnchor::MiddleCenter, true);
    // The meat store, under the close button: each fish left behind flies there as meat.
    eng::Image* meat = FishingUi::Counter(content, "Image/ui/counter_meat", GameConfig::MoneyType::FishMeatCount,
                                          true, false);
    FishingUi::Pin(meat->gameObject(), {1, 1}, {-30, -350});

    // A perfect scrape is a big moment: the ribbon banner, white letters and three stars.
    eng::Image* banner =
        UiBuild::Picture(content, "Perfect", nullptr, {820, 300}, {50, 0}, eng::Color::Clear());
    eng::Image* ribbon =
        UiBuild::Picture(banner->gameObject(), "Back", FishingUi::Art("Image/ui/banner"), {820, 256}, {0, -10});
    ribbon->raycastTarget = false;
    // The middle star is higher and larger than its neighbours, 110 against 80, and the outer two
    // tilt by mirrored angles to form an arch.
    const eng::Vec2 stars[] = {{-250, 120}, {0, 150}, {250, 120}};
    for (size_t i = 0; i < 3; ++i) {
        eng::Image* star = FishingUi::Icon(banner->gameObject(), "Star", FishingUi::Art("Image/ui/icon_star_full"),
                                           i == 1 ? eng::Vec2{110, 110} : eng::Vec2{80, 80}, stars[i]);
        star->transform().SetLocalRotation(i == 0 ? 14.0f : i == 2 ? -14.0f : 0.0f);
    }
    // Soft light behind the ribbon and sparkles twinkling around it while it shows.
    SoftLight::AddGlow(banner->gameObject(), {1000, 520}, {0, 0}, {1.0f, 0.92f, 0.55f, 0.75f})
        ->transform()
        .SetSiblingIndex(0);
    const struct {
        eng::Vec2 pos;
        float size, phase;
    } sparkles[] = {{{-370, 90}, 1.0f, 0.0f},   {{380, 70}, 0.8f, 0.35f}, {{-300, -120}, 0.7f, 0.6f},
                    {{320, -125}, 0.9f, 0.15f}, {{-120, 190}, 0.6f, 0.8f}, {{140, 200}, 0.65f, 0.5f}};
    for (const auto& sp : sparkles) {
        eng::Image* star = UiBuild::Picture(banner->gameObject(), "Sparkle", SoftLight::Sparkle(), {140, 140}, sp.pos);
        star->raycastTarget = false;
        auto* twinkle = star->gameObject()->AddComponent<Twinkle>();
        // The picture stays 140 square for each sparkle; its own size and phase are handed to
        // Twinkle.
        twinkle->size = sp.size;
        twinkle->phase = sp.phase;
    }
    // Made after the ribbon, stars and sparkles, so the letters draw on top of them.
    eng::Text* perfectText = UiBuild::Label(banner->gameObject(), "Text", "", 104, eng::Color::White(),
                                            {600, 150}, {0, 12}, eng::TextAnchor::MiddleCenter, true);
    FishingUi::Localise(perfectText, "scrapeperfect");
    // On the banner's root, so one alpha value covers the ribbon, stars, glow and letters
    // together.
    view->perfect = banner->gameObject()->AddComponent<eng::CanvasGroup>();
    banner->gameObject()->SetActive(false);

    eng::GameObject* templ = nullptr;
    view->scrollRect = FishList(content, &templ);
    view->fishItem = templ;

    eng::Text* nextText = nullptr;
    // Centred at 250 and 380 wide, it spans 60 to 440. The slider is moved below to span -440 to
    // -60, which leaves 120 between them.
    eng::Button* next = UiBuild::SkinButton(content, "BtnNext", UiSkin::ButtonMain(), "", {380, 130},
                                            {250, -600}, &nextText, 50);
    view->nextBtn = next->gameObject();
    view->nextBtnText = nextText;
    next->onClick.AddListener([self] {
        if (self) self->ClickNext();
    });
    // The zoom shares its row with the next button here.
    UiBuild::Place(view->slider->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-250, -600},
                   {380, 56});
    // Hides the widgets but not the root, which carries the view.
    content->SetActive(false);
    return view;
}

HelpView* BuildHelp(eng::GameObject* canvas) {
    auto* view = StageScreen<HelpView>(canvas, "HelpView", "helptip");
    eng::GameObject* content = view->content.Get();
    // Takes the place the scale count has on the scraping screen. The slider keeps the centred
    // position from Zoom, as there is no next button beside it.
    eng::Image* pill = FishingUi::Pill(content, "BarnaclePill", {700, 90}, {0, 650});
    view->textBarnacle = UiBuild::Label(pill->gameObject(), "TextBarnacle", "", 44, FishingUi::kWarm,
                                        {680, 80}, {}, eng::TextAnchor::MiddleCenter, true);
    content->SetActive(false);
    return view;
}

}  // namespace

ScrapeViewPrefab::Views ScrapeViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    // Read once and captured by value below, so stages made later still use the area that was
    // current at this call.
    const int area = AreaManager::single().CurrentArea;
    eng::Templates::Register(
        kStagePath, [area](eng::GameObject& root) { BuildStage(root, area); }, "ScrapeWord");
    // Must come before BuildScrape, whose fish list instantiates this template at once.
    eng::Templates::Register(ScrapeView::kFishItemPath, BuildEntry, "FishItem");
    ScrapeTemplates::RegisterAll();

    // Created without a parent, so the stages live in the world and not under the canvas.
    eng::GameObject* stageParent = eng::GameObject::Create("ScrapeParent");
    stageParent->transform().SetPosition(kStageAt);

    eng::GameObject* canvas = FishingUi::OwnCanvas(canvasParent, "ScrapeCanvas", kSortingOrder);
    Views views;
    views.scrape = BuildScrape(canvas);
    views.help = BuildHelp(canvas);
    views.scrape->scrapeParent = stageParent;
    views.help->scrapeParent = stageParent;

    // Without a main view the screens are still built, but nothing here opens them or clears their
    // stages.
    if (main) {
        eng::Ref<ScrapeView> scrape(views.scrape);
        eng::Ref<HelpView> help(views.help);
        eng::Ref<eng::GameObject> parent(stageParent);
        main->links.openScrape = [scrape] {
            if (scrape) scrape->Show();
        };
        // A stage left behind (a screen torn down mid-way) goes when the main screen shows.
        main->links.clearScrapeWords = [scrape, help, parent] {
            if (!parent) return;
            // Stages of both screens hang under the same parent, so either screen being open keeps
            // them all.
            const bool inUse = (scrape && scrape->IsOpen()) || (help && help->IsOpen());
            if (inUse) return;
            // Pointers are collected first, so destroying a stage cannot disturb the child list
            // while it is being walked.
            std::vector<eng::GameObject*> stages;
            for (const auto& child : parent->children()) stages.push_back(child.get());
            for (eng::GameObject* stage : stages) eng::Destroy(stage);
        };
        main->blockingViews.emplace_back(views.scrape);
        main->blockingViews.emplace_back(views.help);
    }
    return views;
}

void ScrapeViewPrefab::WireHelp(CustomerManager* customers) {
    if (!customers) return;
    // Looks the screen up at the moment of the call and captures nothing, so a help screen that
    // does not exist then simply leaves the action without effect.
    customers->openHelp = [] {
        if (HelpView* help = HelpView::Instance()) help->Show();
    };
}
