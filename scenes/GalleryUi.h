#pragma once
// The interface half of the gallery scene: counters, captions, the widget panel, the notice
// pop-up, the loading cover, and the dialog service with its tip and dialog on a timeline.
void BuildGalleryUi();
