import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { TypingIndicatorComponent } from './typing-indicator.component';
import { typingText } from './typing-text';

describe('typing text', () => {
  it.each<[string[], string]>([
    [[], ''],
    [['Mia'], 'Mia is typing...'],
    [['Mia', 'Sam'], 'Mia and Sam are typing...'],
    [['Mia', 'Sam', 'Ana'], 'Mia, Sam and 1 other are typing...'],
    [['Mia', 'Sam', 'Ana', 'Leo'], 'Mia, Sam and 2 others are typing...'],
  ])('%j -> %s', (names, text) => {
    expect(typingText(names)).toBe(text);
  });
});

@Component({
  imports: [TypingIndicatorComponent],
  template: `<app-typing-indicator [names]="names()" />`,
})
class IndicatorHost {
  readonly names = signal<string[]>([]);
}

describe('app-typing-indicator', () => {
  it('shows the dots and the text only while someone types', () => {
    const fixture = TestBed.createComponent(IndicatorHost);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    expect(element.querySelector('.dots')).toBeNull();
    fixture.componentInstance.names.set(['Mia', 'Sam']);
    fixture.detectChanges();
    expect(element.querySelectorAll('.dots span')).toHaveLength(3);
    expect(element.textContent!.trim()).toBe('Mia and Sam are typing...');
  });
});
