import { editorLinkAddress, isAllowedEditorLink } from './editor-link-rule';

describe('editorLinkAddress', () => {
  const cases: ReadonlyArray<[string, string | null]> = [
    ['https://example.com/a', 'https://example.com/a'],
    ['  http://example.com  ', 'http://example.com'],
    ['HTTPS://EXAMPLE.COM', 'HTTPS://EXAMPLE.COM'],
    ['mailto:someone@example.com', 'mailto:someone@example.com'],
    ['MailTo:someone@example.com', 'MailTo:someone@example.com'],
    ['example.com', 'https://example.com'],
    ['example.com:8080/path', 'https://example.com:8080/path'],
    ['www.example.com/a?b=c', 'https://www.example.com/a?b=c'],
    ['javascript:alert(1)', null],
    ['JAVASCRIPT:alert(1)', null],
    ['  javascript:alert(1)', null],
    ['java\tscript:alert(1)', null],
    ['vbscript:msgbox(1)', null],
    ['data:text/html;base64,PHNjcmlwdD4=', null],
    ['file:///etc/passwd', null],
    ['ftp://example.com', null],
    ['', null],
    ['   ', null],
  ];

  it.each(cases)('%j gives %j', (typed, address) => {
    expect(editorLinkAddress(typed)).toBe(address);
  });
});

describe('isAllowedEditorLink', () => {
  const cases: ReadonlyArray<[string, boolean]> = [
    ['https://example.com', true],
    ['mailto:a@example.com', true],
    ['/app/community/1', true],
    ['#section', true],
    ['javascript:alert(1)', false],
    ['JaVaScRiPt:alert(1)', false],
    ['data:text/html,x', false],
    ['vbscript:x', false],
  ];

  it.each(cases)('%j allowed: %s', (address, allowed) => {
    expect(isAllowedEditorLink(address)).toBe(allowed);
  });
});
