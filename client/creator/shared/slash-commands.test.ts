import { matchingSlashCommands, offeredSlashCommands, SLASH_MENU_LIMIT, stepSlashSelection } from './slash-commands';

const everything = offeredSlashCommands({ tasks: true, images: true, embeds: true });
const titles = (query: string, commands = everything): string[] => matchingSlashCommands(commands, query).map((c) => c.title);

describe('offeredSlashCommands', () => {
  it('lists every command in menu order with all features on', () => {
    expect(everything.map((command) => [command.title, command.description])).toEqual([
      ['Text', 'Plain paragraph'],
      ['Heading 2', 'Large section heading'],
      ['Heading 3', 'Medium section heading'],
      ['Bullet List', 'Unordered list'],
      ['Numbered List', 'Ordered list'],
      ['Task List', 'Interactive checklist'],
      ['Quote', 'Blockquote callout'],
      ['Code Block', 'Monospace code'],
      ['Divider', 'Horizontal rule'],
      ['Table', 'Insert a table'],
      ['Image', 'Upload an image'],
      ['YouTube', 'Embed a YouTube video'],
    ]);
  });

  const features: ReadonlyArray<[string, { tasks: boolean; images: boolean; embeds: boolean }, string]> = [
    ['tasks', { tasks: false, images: true, embeds: true }, 'Task List'],
    ['images', { tasks: true, images: false, embeds: true }, 'Image'],
    ['embeds', { tasks: true, images: true, embeds: false }, 'YouTube'],
  ];

  it.each(features)('leaves out its command when %s are off', (_, offered, missing) => {
    const list = offeredSlashCommands(offered).map((command) => command.title);
    expect(list).not.toContain(missing);
    expect(list).toHaveLength(11);
  });
});

describe('matchingSlashCommands', () => {
  const cases: ReadonlyArray<[string, string[]]> = [
    ['hea', ['Heading 2', 'Heading 3']],
    ['HEA', ['Heading 2', 'Heading 3']],
    ['list', ['Bullet List', 'Numbered List', 'Task List']],
    ['ordered', ['Bullet List', 'Numbered List']],
    ['rule', ['Divider']],
    ['you', ['YouTube']],
    ['zzz', []],
  ];

  it.each(cases)('%j matches %j', (query, expected) => {
    expect(titles(query)).toEqual(expected);
  });

  it('offers at most ten', () => {
    expect(titles('')).toHaveLength(SLASH_MENU_LIMIT);
    expect(titles('')).toEqual(everything.slice(0, 10).map((command) => command.title));
  });
});

describe('stepSlashSelection', () => {
  const cases: ReadonlyArray<[number, number, 1 | -1, number]> = [
    [0, 3, 1, 1],
    [2, 3, 1, 0],
    [0, 3, -1, 2],
    [1, 3, -1, 0],
    [0, 0, 1, 0],
  ];

  it.each(cases)('from %i of %i by %i gives %i', (index, count, step, next) => {
    expect(stepSlashSelection(index, count, step)).toBe(next);
  });
});
