#include "processing/ScrapeWord.h"

void ScrapeWord::ShowScrape(bool show) {
    if (scrapObj) scrapObj->SetActive(show);
    if (helpObj) helpObj->SetActive(!show);
}
