// Loaded after the first frame: what the first sea scene does not need.
export const loadedAfterFirstFrame = true;
