#pragma once

// Delivers the events a shown window still has pending, so that a grab right after shows the
// window as the event loop would paint it. Handling one posted event can post another (a page
// built when its tab is chosen asks its parents' layouts again, and they answer with a layout
// request of their own); one pass of the event loop leaves those for the next pass, and on a
// loaded machine that pass had not come when the picture was taken. A few rounds are enough for
// the deepest chain the windows have; the number is fixed, so this always ends.
void SettleBeforeGrab();
