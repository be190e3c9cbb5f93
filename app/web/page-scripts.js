// The page's scripts start once the start-up screen above them could paint:
// they wait, in their order, in the template this adds them from. Added
// scripts that are not async still run one after the other in that order,
// and each holds the page's load event until it has run.
(function () {
  "use strict";
  const list = document.getElementById("page-scripts");
  if (!list || !list.content) return;
  // Laid out now, the screen counts as shown content at once, and the
  // engine asks for its first frame before the scripts arrive.
  document.body.getBoundingClientRect();
  for (const listed of list.content.querySelectorAll("script[src]")) {
    const script = document.createElement("script");
    script.src = listed.getAttribute("src");
    script.async = false;
    document.body.appendChild(script);
  }
})();
