// Builds a script that opens each activity from the picker and gives one right answer in it,
// reading the screen the way a tester would: the script so far is run on the desktop with a
// `tree` at its end, and the next lines are chosen from the nodes it shows (the board with as
// many flowers, the character and the drop area of the same number, two cards of one face).
// The finished script is then the same text for the desktop and the page.
import { centre, shown } from './design.mjs';
import { runDesktop } from './desktop.mjs';

// Where the title's Play and the picker's six activities are, in design coordinates (the tour
// of tests/e2e taps the same).
export const kPlay = [494, 246];
export const kActivities = {
  counting: [512, 617],
  pairs: [230, 617],
  memory: [798, 617],
  differences: [230, 374],
  pattern: [512, 374],
  dots: [798, 374],
};

const at = ([x, y]) => `${x.toFixed(1)} ${y.toFixed(1)}`;

// A finger already down moves from one point to the other over a few frames.
function glide(from, to, steps = 12) {
  const lines = [];
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    lines.push(`move ${at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])}`,
               'wait 0.05');
  }
  return lines;
}

function drag(from, to) {
  return [`down ${at(from)}`, 'wait 0.05', ...glide(from, to), `up ${at(to)}`, 'wait 0.05'];
}

// A character on the screen (a skeleton directly on the activity's layer) and the visible drop
// area of its number.
function characterHome(tree, { inView = false } = {}) {
  const areas = tree.filter((n) => n.picture === 'detectDiff.png' && n.opacity === 255);
  for (const node of tree) {
    if (node.depth !== 2 || node.class !== 'SkeletonNode' || !node.visible) continue;
    const [x] = centre(node);
    if (inView && (x < 100 || x > 900)) continue;  // drifting in or out
    const home = areas.find((area) => area.tag === node.tag);
    if (home) return drag(centre(node), centre(home));
  }
  return null;
}

// Each activity's right answer from its tree, or null when none can be given yet.
const kAnswers = {
  counting(tree) {
    const flowers = tree.filter((n) => n.depth === 2 && n.picture === 'count_flower_branch.png');
    const board = tree.find((n) => n.picture === 'count_board.png' && n.tag === flowers.length);
    return board ? [`tap ${at(centre(board))}`] : null;
  },
  pairs: (tree) => characterHome(tree),
  pattern: (tree) => characterHome(tree, { inView: true }),
  memory(tree) {
    const cards = tree.filter((n) => n.depth === 2 && /^match_board/.test(n.picture ?? ''));
    for (const card of cards) {
      const twin = cards.find((other) => other !== card && other.tag === card.tag);
      if (twin) return [`tap ${at(centre(card))}`, 'wait 0.5', `tap ${at(centre(twin))}`];
    }
    return null;
  },
  differences(tree) {
    const spot = tree.find((n) => /^difference_bg1_[0-9]+\.png$/.test(n.picture ?? ''));
    return spot ? [`tap ${at(centre(spot))}`] : null;
  },
};

// Join the dots: the finger goes down on the marked dot and follows the marker of the next dot
// (tags 98 and 99) until the numeral is drawn.
const kCurrentDot = 98;
const kNextDot = 99;
async function traceDots(lines, options) {
  const start = (await treeAfter(lines, options)).find((n) => n.tag === kCurrentDot);
  if (!start) return false;
  let finger = centre(start);
  lines.push(`down ${at(finger)}`, 'wait 0.05');
  for (let dots = 0; dots < 30; ++dots) {
    const next = (await treeAfter(lines, options)).find((n) => n.tag === kNextDot && n.visible);
    if (!next) break;
    lines.push(...glide(finger, centre(next), 6));
    finger = centre(next);
  }
  lines.push(`up ${at(finger)}`);
  return true;
}

async function treeAfter(lines, options) {
  const run = await runDesktop([...lines, 'tree', ''].join('\n'), options);
  run.dispose();
  // The tree's lines; the script so far may print states too.
  return run.output.map((line) => JSON.parse(line)).filter((node) => 'depth' in node);
}

// Home to the picker through the control bar: its menu button, then home once the menu has slid
// out (how far it slides in design points depends on the screen's shape).
async function homeThroughMenu(lines, options) {
  const visible = (tree, picture) => tree.find((n) => n.picture === picture && n.visible);
  const menu = visible(await treeAfter(lines, options), 'BT_Menu.png');
  if (!menu) throw new Error('no menu button on the screen');
  lines.push(`tap ${at(centre(menu))}`, 'wait 1');
  const home = visible(await treeAfter(lines, options), 'BT_Home.png');
  if (!home) throw new Error('the menu shows no home button');
  lines.push(`tap ${at(centre(home))}`, 'wait 1.6');
}

// The script: title, Play, then for each activity named, into it, a right answer, a moment for
// its sound, and home to the picker through the menu. With shots, a screenshot of the title, the
// picker and each activity as it opens (title.png, picker.png, NAME.png); they take no time, so
// the script is built without them.
export async function answersScript(activities, options = {}, { shots = false } = {}) {
  const lines = ['# One right answer in each activity (built from the desktop\'s trees).', 'wait 11'];
  const shotsAt = [];
  const shot = (name) => shotsAt.push([lines.length, `screenshot ${name}.png`]);
  shot('title');
  lines.push(`tap ${at(kPlay)}`, 'wait 2');
  shot('picker');
  for (const name of activities) {
    lines.push(`# ${name}`, `tap ${at(kActivities[name])}`, 'wait 2.5');
    shot(name);
    if (name === 'dots') {
      if (!(await traceDots(lines, options))) throw new Error('dots: no marked dot to start on');
    } else {
      let answer = null;
      for (let tries = 0; !answer && tries < 60; ++tries) {
        answer = kAnswers[name](await treeAfter(lines, options));
        if (!answer) lines.push('wait 0.25');
      }
      if (!answer) throw new Error(`${name}: no right answer could be found on the screen`);
      lines.push(...answer);
    }
    lines.push('wait 1.5');
    await homeThroughMenu(lines, options);
  }
  if (shots) {
    for (const [index, line] of shotsAt.reverse()) lines.splice(index, 0, line);
  }
  return lines.join('\n') + '\n';
}

const kDigits = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
// Where the title's button for grown-ups sits (bottom left).
export const kGrownUps = [52, 12];

// The lines that pass the parental gate now on screen: the code read off its card ("Tap four,
// two, eight, zero, then the green tick."), each digit's key, then the tick.
export function passGate(tree) {
  const card = tree.find((n) => n.class === 'Label' && /^Tap /.test(n.text ?? ''));
  if (!card) return null;
  const words = card.text.replace(/^Tap /, '').split(/[^a-z]+/).filter((w) => kDigits.includes(w));
  const lines = [];
  for (const word of words) {
    const label = tree.findIndex((n) => n.class === 'Label' && n.text === String(kDigits.indexOf(word)));
    // The key is the label's parent, the line before it.
    lines.push(`tap ${at(centre(tree[label - 1]))}`, 'wait 0.3');
  }
  const tick = tree.find((n) => n.picture === 'gate_ok.png');
  lines.push(`tap ${at(centre(tick))}`);
  return lines;
}

// The title, the button for grown-ups, the gate passed: the grown-ups' corner. shots names the
// screenshots taken on the way ({ gate, corner }), if any. With turnSwitch, the corner's first
// switch is turned too (on its settings page, where it has one) and the state printed after.
export async function cornerScript(options = {}, shots = {}, { turnSwitch = false } = {}) {
  const lines = ['# The grown-ups\' corner behind the gate (built from the desktop\'s trees).',
                 'wait 11', `tap ${at(kGrownUps)}`, 'wait 1'];
  if (shots.gate) lines.push(`screenshot ${shots.gate}`);
  const pass = passGate(await treeAfter(lines, options));
  if (!pass) throw new Error('no parental gate on the screen');
  lines.push(...pass, 'wait 1.5', 'state');
  if (shots.corner) lines.push(`screenshot ${shots.corner}`);
  if (turnSwitch) {
    const tab = shown(await treeAfter(lines, options))
      .find((n) => n.class === 'Label' && n.text === 'Settings');
    if (tab) lines.push(`tap ${at(centre(tab))}`, 'wait 1');
    const toggle = shown(await treeAfter(lines, options))
      .find((n) => /^switch_/.test(n.picture ?? ''));
    if (!toggle) throw new Error('the corner shows no switch');
    lines.push(`tap ${at(centre(toggle))}`, 'wait 0.5', 'state');
  }
  return lines.join('\n') + '\n';
}
